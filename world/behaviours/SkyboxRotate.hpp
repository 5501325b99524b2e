#pragma once
#include "engine/scene/Behaviour.hpp"

namespace Game {

// Turns the scene's sky: each physics step the sky material's "_Rotation"
// becomes the game time times 0.35 degrees.
class SkyboxRotate : public engine::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 0.35f;

    void onPhysicsStep() override;
};

}  // namespace Game
