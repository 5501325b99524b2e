#pragma once
#include "camera/effects/CameraEffect.hpp"
#include "camera/effects/Spring.hpp"

namespace Game {

// The dip of a hard landing: the camera sinks by the spring's displacement,
// at most 2 units for a landing at 10 m/s or more (less for slower ones).
class Fall : public CameraEffect {
    ENGINE_TYPE(Fall)

    float Mass = 1.0f;
    float Distance = 0.0f;
    float Strength = 0.0f;
    float Damping = 0.0f;
    // Added to the spring's velocity in each of the first ForceFrames steps.
    float Force = 0.0f;
    int ForceFrames = 0;
    // The landing speed, set by the caller before playing.
    float ImpactVelocity = 0.0f;
    Game::Spring spring;
    int frameCounter = 0;
    float DistanceMax = 0.0f;

    void Init() override;
    void OnPlay() override;
    void OnUpdate() override;
};

}  // namespace Game
