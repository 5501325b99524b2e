#pragma once
#include "camera/effects/CameraEffect.hpp"

namespace Game {

// A head shake: the camera's yaw swings by Angle degrees at full weight, at
// Speed radians per second; the camera holds its place, easing back to where
// the mode puts it while the effect fades out.
class No : public CameraEffect {
    ENGINE_TYPE(No)

    float Angle = 1.0f;
    float Speed = 10.0f;
    float diff = 0.0f;
    float size = 0.0f;
    engine::Vec3 origPos;
    engine::Vec3 currPos;

    void OnPlay() override;
    void OnUpdate() override;

protected:
    // The swing of this frame, d = size * sin(timeout * Speed), with the camera put at currPos.
    float swing();
};

}  // namespace Game
