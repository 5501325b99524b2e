#pragma once
#include "camera/input/InputFilter.hpp"
#include "camera/modes/CameraMode.hpp"

namespace Game {

// What the two chase cameras (vehicle and flight) share: a followed point
// behind the target, an orbit turned by the right-hand look axes within the
// configured pitch limits, and a collision pull-in that zooms the view
// towards the target's head when something stands in the way.
class ChaseCameraMode : public CameraMode {
    ENGINE_TYPE(ChaseCameraMode)

    bool LerpFromLastPos = true;
    bool dbgRing = false;

    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    // Yaw and elevation of the view, radians.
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

    void Reset() override { activateTimeout = 1.0f; }

    // "TargetOffset" (zero when absent) laid on the mode's own heading.
    virtual engine::Vec3 GetOffsetPos() const = 0;
    // Turns the orbit by the look axes and the sensitivity, clamped to the pitch limits.
    void RotateCamera();
    // The look point: the offset target, drawn towards the head as the collision pulls in.
    void UpdateDistance();

    void remapReferences(const engine::CloneMap& map) override;

protected:
    // Creates the dead-zone ring when it is asked for and not there yet.
    void CreateDebugRing();
    // Pulls the distance in front of whatever blocks the view of the target
    // from `wanted` metres away, and eases it back when the way is clear.
    void CollideTowards(float wanted);
};

}  // namespace Game
