#pragma once
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The splash scene's timer: 6 seconds of scaled game time after it starts, the
// menu is loaded in single mode (held while the time scale is 0).
class SplashScene : public engine::Behaviour {
    ENGINE_TYPE(SplashScene)
    static constexpr float kSeconds = 6.0f;

    void onStart() override;
};

}  // namespace Game
