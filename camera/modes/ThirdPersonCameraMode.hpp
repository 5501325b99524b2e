#pragma once
#include "camera/input/InputFilter.hpp"
#include "camera/modes/CameraMode.hpp"
#include "engine/math/Vec2.hpp"

namespace Game {

// The on-foot camera: an orbit camera behind the hero that the look input
// turns, that swings behind a hero running sideways, returns to a default
// pitch and behind the hero after a quiet spell, snaps behind on reset,
// pulls in front of obstacles, eases onto an auto-aim target, and follows the
// hero through a smoothing filter, an optional spring and an optional
// elliptic dead zone. Tuned by the ThirdPersonConfig beside it.
class ThirdPersonCameraMode : public CameraMode {
    ENGINE_TYPE(ThirdPersonCameraMode)

    // Seconds without look input before the camera returns behind the hero, and how fast.
    float AutoResetTimeout = 1.0f;
    float AutoResetSpeed = 1.0f;
    bool AutoReset = true;
    bool LerpFromLastPos = true;
    // Show the dead-zone ring (debugging).
    bool dbgRing = false;

    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    bool hasRotated = false;
    // Yaw and elevation of the view, radians (elevation positive upwards).
    float rotX = 0.0f;
    float rotY = 0.0f;
    // Horizontal speed of the followed point.
    float targetVelocity = 0.0f;
    float collisionDistance = 0.0f;
    float collisionZoomVelocity = 0.0f;
    float currCollisionTargetDist = 1.0f;
    float collisionTargetDist = 1.0f;
    float collisionTargetVelocity = 0.0f;
    engine::Vec3 targetPos;
    engine::Vec3 lastTargetPos;
    engine::Vec3 springVelocity;
    engine::Ref<engine::GameObject> debugRing;
    // While positive the camera snaps behind the hero.
    float activateTimeout = 0.0f;
    float resetTimeout = 0.0f;
    Character::Input::PositionFilter targetFilter;
    float AutoAimSensitivity = 1.0f;
    float AutoAimDuration = 0.2f;
    float currentAutoAimDuration = 0.0f;
    bool currentAutoAimPerformed = false;

    CameraManager::Type Type() const override { return CameraManager::Type::ThirdPerson; }
    void Init() override;
    void OnActivate() override;
    void Reset() override { activateTimeout = 1.0f; }
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    // TargetOffset (when the set has it) laid on the camera's horizontal
    // forward and right and the world's up.
    engine::Vec3 GetOffsetPos() const;

    void remapReferences(const engine::CloneMap& map) override;

protected:
    // The configuration component of this mode on its object.
    virtual Config* FindConfig() const;

private:
    void UpdateCollision();
    void FollowTarget();
    void RotateCamera(engine::Vec2 input);
    void UpdateFollow();
    void UpdateDistance();
    void UpdateYRotation();
    void UpdateDir();
    void UpdateAutoReset(engine::Vec3& dir);
    void UpdateAutoAim();
    float param(std::string_view key) const;
};

}  // namespace Game
