#pragma once
#include "camera/effects/CameraEffect.hpp"
#include "camera/effects/Spring.hpp"

namespace Game {

// An explosion nearby: the camera is pushed away from it on a spring and shaken.
class ExplosionCFX : public CameraEffect {
    ENGINE_TYPE(ExplosionCFX)

    float Mass = 1.0f;
    float Distance = 0.0f;
    float Strength = 0.0f;
    float Damping = 0.0f;
    // Where the explosion is.
    engine::Vec3 position;
    float Size = 1.0f;
    float Speed = 10.0f;
    float size = 0.0f;
    Game::Spring posSpring;
    engine::Vec3 v0;
    engine::Vec3 diff;

    void Init() override;
    void OnPlay() override;
    void OnUpdate() override;
};

}  // namespace Game
