// The locomotion driver's climbing: over low and medium obstacles with a
// climb-over clip, and up walls (clinging, pressing into the face, turning to
// the averaged wall normal, pulling over the top edge, jumping off).
#include <cmath>

#include "camera/manager/CameraManager.hpp"
#include "camera/modes/CameraMode.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/locomotion/Tweener.hpp"
#include "player/rope/Rope.hpp"
#include "player/sensors/ClimbingSensors.hpp"
#include "player/sensors/ObstacleHelper.hpp"
#include "weapons/holder/WeaponController.hpp"

namespace Game::Character::CharacterController {

using Enums::AnimState;

namespace {
// The climb-to-top move: from the sensors' top point, this far forward, in this time.
constexpr float kClimbToTopForward = 1.0f / 1.5f;
// Seconds for the pull over the edge; tweening stays true for this long and keeps the body from
// clinging again on the way.
constexpr float kClimbToTopTime = 0.2f;
// Time to turn to face an obstacle.
constexpr float kFaceObstacleTime = 0.3f;
}  // namespace

// Called from every wall check, so the early return on an unchanged value means the camera is
// reconfigured only when the wall is gained or lost.
void AnimationController::SetHasWall(bool value) {
    const bool was = _hasWall;
    _hasWall = value;
    if (was == value) return;
    if (Game::CameraManager* camera = Game::CameraManager::Instance())
        if (Game::CameraMode* mode = camera->GetCurrentCameraMode())
            mode->SetCameraConfigMode(value ? "WallClimb" : "Default");
}

// For a unit normal the dot is the cosine of its angle to up: a vertical wall gives 0 and a floor
// 1. With the default 0.5, faces less than 30 degrees off vertical pass, overhangs included.
bool AnimationController::IsClimbAngle(engine::Vec3 normal) const {
    return std::fabs(engine::dot(normal, engine::Vec3::up())) < climbDotParameter;
}

bool AnimationController::CanClimb() const {
    if (!EnableClimbOverObstacles || !input.jump) return false;
    if (animState != AnimState::Move && animState != AnimState::MoveAim && animState != AnimState::GetInOutVehicle)
        return false;
    // Ground contact separates the two climbs: obstacles are taken from the ground, walls only in
    // the air.
    return !ropeIsActive && AnimOnGround;
}

// Gravity and the collider go off together so the clip can carry the body across the obstacle;
// ClimbEnd must follow to restore both.
void AnimationController::ClimbStart() {
    startClimbEvent = true;
    if (engine::Rigidbody* rb = rbody.get()) rb->setUseGravity(false);
    if (engine::Collider* c = coll.get()) c->setEnabled(false);
}

void AnimationController::ClimbEnd() {
    startClimbEvent = false;
    animState = defAnimState;
    if (engine::Rigidbody* rb = rbody.get()) rb->setUseGravity(true);
    if (engine::Collider* c = coll.get()) c->setEnabled(true);
}

// WallNormal points out of the wall, so the impulse pushes the body away. With a unit normal and
// the default 500, a body of mass 100 gains 5 m/s.
void AnimationController::JumpOffTheWall() {
    animState = defAnimState;
    if (Game::ClimbingSensors* sensors = climbingSensors.get()) sensors->DisableSensorsForJumpOffTheWall();
    if (engine::Rigidbody* rb = rbody.get()) rb->addForce(WallNormal * JumpOffTheWallForce, engine::ForceMode::Impulse);
}

void AnimationController::CheckObstacles() {
    if (!CanClimb()) return;
    engine::Transform& t = transform();
    obstacle = Game::ObstacleHelper::FindObstacle(t.position(), t.forward(), MaxmaxHeightObstacle, MaxmaxHeightObstacle,
                                                  ObstaclesLayerMask);
    const bool low = obstacle.Type == Game::ObstacleType::ObstacleLow;
    if (!low && obstacle.Type != Game::ObstacleType::ObstacleMedium) return;
    // Leaving Move makes CanClimb fail on the next step, so holding jump does not restart the
    // climb.
    animState = AnimState::Obstacle;
    climbTrigger = true;
    startClimbEvent = false;
    climbVelocity = low ? advancedSettings.climbVelocityLow : advancedSettings.climbVelocityMedium;
    climbTriggerHash = low ? ClimbLowHash : ClimbMediumHash;
    // Only the yaw is kept, so a sloping face does not tilt the body. A normal of (0, 0, -1) gives
    // yaw 0.
    const float yaw = engine::Quat::lookRotation(-obstacle.WallNormal).eulerAngles().y;
    Tweener::Instance().RotateTo(t, engine::Quat::fromEuler(0.0f, yaw, 0.0f), kFaceObstacleTime);
}

void AnimationController::CheckWallClimb() {
    if (AnimOnGround) SetHasWall(false);
    else CheckClimbSensors();
    if (animState != AnimState::WallClimb) return;
    // Without a wall normal the impulse would be zero, so the jump waits for a contact to supply
    // one.
    if (input.jump && WallNormal.sqrMagnitude() > 0.0f) {
        JumpOffTheWall();
        return;
    }
    if (AnimOnGround || !_hasWall) animState = AnimState::Move;
}

void AnimationController::CheckClimbSensors() {
    bool wall = false;
    bool climbToTop = false;
    if (Game::ClimbingSensors* sensors = climbingSensors.get()) {
        sensors->CheckWall(wall, climbToTop);
        // Set before the early returns below, so the flag and camera follow the sensors even when
        // the body does not cling.
        SetHasWall(wall);
    }
    engine::Rigidbody* rb = rbody.get();
    if (input.jump && wall && rb && rb->velocity().y > 0.0f) {
        // Still rising from the jump with the button held: no cling yet.
        if (Game::WeaponController* weapons = weaponController.get()) weapons->ActivateFists();
        return;
    }
    const Game::ClimbingSensors* sensors = climbingSensors.get();
    if (climbToTop && animState == AnimState::WallClimb && !tweening && sensors && rb) {
        const engine::Transform* top = sensors->TopPoint.get();
        if (!top) return;
        tweening = true;
        engine::Transform& body = rb->transform();
        const engine::Vec3 to =
            body.transformPoint(top->localPosition() + engine::Vec3{0.0f, 0.0f, kClimbToTopForward});
        // The callback runs after the move, when the driver may be gone, hence the Ref and the
        // null test.
        const engine::Ref<AnimationController> self(this);
        Tweener::Instance().MoveTo(body, to, kClimbToTopTime, [self] {
            if (AnimationController* d = self.get()) d->tweening = false;
        });
    } else if (wall && !AnimOnGround && !tweening && !input.jump && ropeState != Enums::RopeShootState::FlyStarting) {
        // This branch also runs on each later step of the cling, which keeps the strafe and
        // forward amounts current. FlyStarting is excluded so that a rope flight about to launch
        // is not cancelled by a nearby wall.
        ropeState = Enums::RopeShootState::Default;
        animState = AnimState::WallClimb;
        if (rb) rb->setUseGravity(false);
        strafeAmount = input.inputMove.x;
        forwardAmount = input.inputMove.y;
        if (Game::Rope* r = rope.get(); r && r->RopeEnabled()) r->Disable();
        // Clinging ends a rope action under way: left on, it would keep the
        // weapons, flight and the sprint button locked after the wall.
        endRopeAction();
    }
}

void AnimationController::faceWall(const engine::Contact& contact) {
    if (animState != AnimState::WallClimb) return;
    WallNormal = engine::Vec3::zero();
    reverseTurn = false;
    for (const engine::ContactPoint& point : contact.contacts) {
        // Compared before the point is added. For normals (1, 0, 0) then (0, 0, 1) the dot is 0
        // and marks a corner; added first, it would be 1 and the corner missed.
        if (!reverseTurn && WallNormal.sqrMagnitude() > 0.0f && engine::dot(WallNormal, point.normal) < 0.8f)
            reverseTurn = true;
        if (IsClimbAngle(point.normal)) WallNormal += point.normal;
    }
    // Opposite normals can cancel to zero, which leaves no direction to face, so the rotation is
    // then left alone.
    if (WallNormal.sqrMagnitude() > 0.0f && _hasWall) {
        WallNormal = WallNormal.normalized();
        engine::Transform& t = rbody ? rbody->transform() : transform();
        t.setRotation(engine::Quat::lookRotation(-WallNormal, engine::Vec3::up()));
        if (engine::Rigidbody* rb = rbody.get()) rb->setRotation(t.rotation());
    }
}

}  // namespace Game::Character::CharacterController
