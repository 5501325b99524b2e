#pragma once
#include "camera/modes/ChaseCameraMode.hpp"

namespace Game {

// The chase camera of every vehicle: follows a smoothed point behind and
// above the vehicle, orbits with the right-hand look axes, pulls in when
// something blocks the view, moves back with speed, and after a quiet spell
// turns itself behind the direction of travel. Tuned by the CarConfig beside
// it (the vehicle names the set).
class VehicleCameraMode : public ChaseCameraMode {
    ENGINE_TYPE(VehicleCameraMode)

    // Sample count and coefficient of the four smoothing filters.
    int filterCount = 2;
    float filterCoef = 0.0f;
    Character::Input::PositionFilter camPositionFilter;
    Character::Input::PositionFilter camDirectionFilter;

    CameraManager::Type Type() const override { return CameraManager::Type::ThirdPersonVehicle; }
    void Init() override;
    void OnActivate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    // "TargetOffset" (zero when absent) on the vehicle's horizontal forward and right and its up.
    engine::Vec3 GetOffsetPos() const override;
    void UpdateFOV();
    void UpdateDir();
    void UpdateAutoReset();
    // Samples the target and its horizontal velocity (targetVelocity has no vertical part here).
    void UpdateTargetVelocity();
    void UpdateCollision();

private:
    void FollowTarget();
};

}  // namespace Game
