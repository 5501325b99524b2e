#pragma once
#include "camera/input/InputFilter.hpp"
#include "camera/modes/CameraMode.hpp"

namespace Game {

// The camera of super flight: built like the vehicle camera, but it moves the
// camera directly every frame, lays its offset on the camera's own heading,
// and takes the pitch of the flight path when it settles or resets. Tuned by
// the FlyConfig beside it.
class FlyCameraMode : public CameraMode {
    ENGINE_TYPE(FlyCameraMode)

    bool LerpFromLastPos = true;
    bool dbgRing = false;

    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    float rotX = 0.0f;
    float rotY = 0.0f;
    // Velocity of the followed point, m/s.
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
    Character::Input::PositionFilter targetFilter;
    Character::Input::PositionFilter velocityFilter;
    bool autoCameraVelocityTurn = false;
    float autoRotSpeed = 0.0f;  // degrees per second

    CameraManager::Type Type() const override { return CameraManager::Type::Fly; }
    void Init() override;
    void OnActivate() override;
    void Reset() override { activateTimeout = 1.0f; }
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    // "TargetOffset" (zero when absent) on the camera's horizontal forward and right and the world's up.
    engine::Vec3 GetOffsetPos() const;
    void RotateCamera();
    void UpdateDistance();
    void UpdateFOV();
    void UpdateDir();
    void UpdateAutoReset();
    void UpdateCollision();

    void remapReferences(const engine::CloneMap& map) override;

private:
    void FollowTarget();
    // The elevation of the filtered flight direction, radians (0 at rest).
    float flightPitch() const;
};

}  // namespace Game
