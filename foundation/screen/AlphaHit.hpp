#pragma once
#include "engine/scene/Behaviour.hpp"

namespace KX_Library::Common {

// Beside an image: makes touches on its pixels with alpha below 0.1 pass
// through to what lies behind (set when it wakes).
class AlphaHit : public engine::Behaviour {
    ENGINE_TYPE(AlphaHit)
    static constexpr float MinimumAlpha = 0.1f;

    // Without an image on its object: a warning, nothing else.
    void onWake() override;
};

}  // namespace KX_Library::Common
