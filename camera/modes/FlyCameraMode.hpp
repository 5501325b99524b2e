#pragma once
#include "camera/modes/ChaseCameraMode.hpp"

namespace Game {

// The camera of super flight: built like the vehicle camera, but it moves the
// camera directly every frame, lays its offset on the camera's own heading,
// and takes the pitch of the flight path when it settles or resets. Tuned by
// the FlyConfig beside it.
class FlyCameraMode : public ChaseCameraMode {
    ENGINE_TYPE(FlyCameraMode)

    // The target and velocity filters: 10 samples, coefficient 1.
    static constexpr int kFilterSamples = 10;
    static constexpr float kFilterCoef = 1.0f;

    // The filters hold their samples from the start, so a switch to the
    // flight camera in play makes none.
    FlyCameraMode() {
        targetFilter = {kFilterSamples, kFilterCoef};
        velocityFilter = {kFilterSamples, kFilterCoef};
    }
    FlyCameraMode(const FlyCameraMode&) = default;

    CameraManager::Type Type() const override { return CameraManager::Type::Fly; }
    void Init() override;
    void OnActivate() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    // "TargetOffset" (zero when absent) on the camera's horizontal forward and right and the world's up.
    engine::Vec3 GetOffsetPos() const override;
    void UpdateFOV();
    void UpdateDir();
    void UpdateAutoReset();
    void UpdateCollision();

private:
    void FollowTarget();
    // The elevation of the filtered flight direction, radians (0 at rest).
    float flightPitch() const;
};

}  // namespace Game
