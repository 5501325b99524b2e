#pragma once
#include "camera/input/InputFilter.hpp"
#include "camera/modes/CameraMode.hpp"

namespace Game {

// The chase camera of every vehicle: follows a smoothed point behind and
// above the vehicle, orbits with the right-hand look axes, pulls in when
// something blocks the view, moves back with speed, and after a quiet spell
// turns itself behind the direction of travel. Tuned by the CarConfig beside
// it (the vehicle names the set).
class VehicleCameraMode : public CameraMode {
    ENGINE_TYPE(VehicleCameraMode)

    bool LerpFromLastPos = true;
    bool dbgRing = false;
    // Sample count and coefficient of the four smoothing filters.
    int filterCount = 2;
    float filterCoef = 0.0f;

    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    // Yaw and elevation of the view, radians.
    float rotX = 0.0f;
    float rotY = 0.0f;
    // Horizontal velocity of the followed point, m/s.
    engine::Vec3 targetVelocity;
    float collisionDistance = 0.0f;
    float collisionZoomVelocity = 0.0f;
    float rollbackDistance = 0.0f;
    float currCollisionTargetDist = 1.0f;
    float collisionTargetDist = 1.0f;
    float collisionTargetVelocity = 0.0f;
    engine::Vec3 targetPos;
    engine::Vec3 lastTargetPos;
    engine::Vec3 springVelocity;
    engine::Ref<engine::GameObject> debugRing;
    float activateTimeout = 0.0f;
    float resetTimeout = 0.0f;
    Character::Input::PositionFilter camPositionFilter;
    Character::Input::PositionFilter camDirectionFilter;
    Character::Input::PositionFilter targetFilter;
    Character::Input::PositionFilter velocityFilter;
    bool autoCameraVelocityTurn = false;
    float autoRotSpeed = 0.0f;  // degrees per second

    CameraManager::Type Type() const override { return CameraManager::Type::ThirdPersonVehicle; }
    void Init() override;
    void OnActivate() override;
    void Reset() override { activateTimeout = 1.0f; }
    void FixedStepUpdate() override;
    void PostUpdate() override;

    // "TargetOffset" (zero when absent) on the vehicle's horizontal forward and right and its up.
    engine::Vec3 GetOffsetPos() const;
    void UpdateDistance();
    void UpdateFOV();
    void UpdateDir();
    void UpdateAutoReset();
    void UpdateTargetVelocity();
    void RotateCamera();
    void UpdateCollision();

    void remapReferences(const engine::CloneMap& map) override;

private:
    void FollowTarget();
};

}  // namespace Game
