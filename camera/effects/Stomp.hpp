#pragma once
#include "camera/effects/CameraEffect.hpp"
#include "camera/effects/Spring.hpp"

namespace Game {

// A vertical bounce on a spring (a heavy stomp nearby).
class Stomp : public CameraEffect {
    ENGINE_TYPE(Stomp)

    float Mass = 1.0f;
    float Distance = 0.0f;
    float Strength = 0.0f;
    float Damping = 0.0f;
    Game::Spring spring;

    void Init() override;
    void OnPlay() override;
    void OnUpdate() override;
};

}  // namespace Game
