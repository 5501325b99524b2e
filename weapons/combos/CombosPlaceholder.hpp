#pragma once
#include "engine/scene/Behaviour.hpp"

namespace Game {

// Moves its object (the special combo controllers and their buffs) under the
// combo manager when the scene starts.
class CombosPlaceholder : public engine::Behaviour {
    ENGINE_TYPE(CombosPlaceholder)

    CombosPlaceholder() = default;
    CombosPlaceholder(const CombosPlaceholder&) = default;

    void onStart() override;
};

}  // namespace Game
