// The locomotion driver's rope: the shot through the crosshair, the pull to
// a wall (rope flight, ending on the wall), the pull of a draggable object
// toward the hero (rope drag), the miss, the cooldown and stamina cost, and
// the on-screen rope buttons.
#include <array>
#include <cmath>
#include <span>

#include <fmt/format.h>

#include "camera/manager/CameraManager.hpp"
#include "camera/modes/CameraMode.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "player/abilities/IDraggable.hpp"
#include "player/aiming/TargetManager.hpp"
#include "player/body/Player.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/rope/Rope.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "world/sound/PointSoundManager.hpp"
#include "world/sound/TypeOfSound.hpp"

namespace Game::Character::CharacterController {

using Enums::AnimState;
using Enums::RopeShootState;

namespace {
// Hits examined along a rope ray, nearest first.
constexpr std::size_t kRopeHits = 16;
// Hits this near the camera's ray start are ignored (the hero's own surroundings).
constexpr float kLeastHitDistance = 1.0f;
// Vertical speed of a rope flight that starts from the ground.
constexpr float kRopeTakeOffSpeed = 10.0f;
// Delay before a hidden rope button shows again.
constexpr float kRopeButtonDelay = 0.5f;
// Arrival when the target is nearer than this many steps at the current speed.
constexpr float kArrivalSteps = 10.0f;
// A finished flight puts the body this far out from the wall.
constexpr float kWallStandOff = 0.5f;

}  // namespace

void AnimationController::playRopeShotSound() {
    if (Game::PointSoundManager* sounds = Game::PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(transform().position(), Game::TypeOfSound::RopeShoot);
}

// Returns zero when the body is practically at the target, which avoids a division by zero and
// makes the rope forces built on it zero as well.
engine::Vec3 AnimationController::TargetDirection() const {
    const engine::Rigidbody* rb = rbody.get();
    const engine::Vec3 from = rb ? rb->position() : transform().position();
    const engine::Vec3 to = target.point - from;
    const float d = to.magnitude();
    if (d < 0.00001f) return engine::Vec3::zero();
    return to / d;
}

// Measures from the rigid body when there is one, the same origin as TargetDirection, so the
// arrival test and the pull agree.
float AnimationController::TargetDistance() const {
    const engine::Rigidbody* rb = rbody.get();
    return engine::distance(rb ? rb->position() : transform().position(), target.point);
}

// Holds back a new shot while the drag or the miss clip plays on the base layer. Without an
// animator there is no clip to wait for.
bool AnimationController::RopeAnimationsFinished() const {
    const engine::Animator* a = MainAnimator.get();
    if (!a) return true;
    const engine::AnimatorStateInfo info = a->currentStateInfo(BaseLayer);
    return !info.isName("RopeDrag") && !info.isName("Fail");
}

// Shoots again in the middle of a flight. The state has to go back to Default first, because
// beginRopeFly and beginRopeDrag refuse to start from any other; ropeIsActive stays set meanwhile.
void AnimationController::RopeFlyReshoot() {
    ropeState = RopeShootState::Default;
    ShootRope();
}

// Frees ropeIsActive but not ropeState. Callers set the state themselves, and UpdateRope puts it
// back to Default at its next run while the rope is inactive.
void AnimationController::endRopeAction() { ropeIsActive = false; }

// Cancels a drag that is still in its start delay; in any other state it does nothing. The trigger
// is reset too, so the animator can't start the drag clip afterwards.
void AnimationController::ResetDrag() {
    if (ropeState != RopeShootState::DragStarting) return;
    if (engine::Animator* a = MainAnimator.get()) a->resetTrigger(ShootRopeDragHash);
    if (Game::Rope* r = rope.get()) r->Disable();
    endRopeAction();
    ropeState = RopeShootState::Default;
}

// Runs the rope once per step, after the ground and wall checks in Move, whose AnimOnGround and
// _hasWall it reads. ropeIsActive says that the rope is in use, and ropeState says which phase
// gets this step.
void AnimationController::UpdateRope() {
    if (!_gliding)
        if (engine::GameObject* model = CharacterModel.get())
            model->transform().setLocalRotation(engine::Quat::identity());
    if (!ropeIsActive) ropeState = RopeShootState::Default;
    // The fly camera may have been switched on by a glide or by a rope flight; reaching the ground
    // or a wall gives it back here for both.
    if (flyCameraEnabled && (AnimOnGround || animState == AnimState::WallClimb)) {
        if (Game::CameraManager* camera = Game::CameraManager::Instance()) {
            camera->ResetCameraMode();
            if (_hasWall)
                if (Game::CameraMode* mode = camera->GetCurrentCameraMode()) mode->SetCameraConfigMode("WallClimb");
        }
        flyCameraEnabled = false;
    }
    updateRopeButtons();

    const bool pressed = input.shootRope && now() - cooldownStartTime > cooldownTime;
    if (pressed && !ropeIsActive) {
        ropeIsActive = true;
        // The hero leaves the wall before ShootRope runs further down in this same step, since
        // ShootRope refuses draggable objects in the WallClimb state.
        if (animState == AnimState::WallClimb) JumpOffTheWall();
    }
    if (!ropeIsActive) return;
    switch (ropeState) {
        case RopeShootState::FlyStarting: ropeFlyStart(); break;
        case RopeShootState::DragStarting: ropeDrag(); break;
        case RopeShootState::Flying: ropeFlying(); break;
        case RopeShootState::Default:
            if (input.shootRope) ShootRope();
            break;
    }
}

void AnimationController::updateRopeButtons() {
    if (engine::GameObject* sprint = SprintButton.get())
        sprint->setActive(!(ropeIsActive || animState == AnimState::WallClimb));
    const Game::Player* p = player.get();
    // A missing player counts as having no stamina.
    const float stamina = p ? p->stats.stamina.Current : 0.0f;
    if (stamina >= StaminaCost && animState != AnimState::MoveAim) {
        for (engine::Ref<engine::GameObject>& button : ShootRopeButtons)
            if (engine::GameObject* o = button.get()) ActivateObjectWithDelay(*o, kRopeButtonDelay);
        return;
    }
    for (engine::Ref<engine::GameObject>& button : ShootRopeButtons)
        if (engine::GameObject* o = button.get()) o->setActive(false);
    // Buttons vanish at once but come back after a delay. Clearing the timer makes that delay
    // start from zero when the conditions are met again.
    activateTimer = 0.0f;
}

void AnimationController::ActivateObjectWithDelay(engine::GameObject& button, float delay) {
    // A button that is already shown leaves the timer untouched.
    if (button.activeSelf()) return;
    activateTimer += frameTime();
    if (activateTimer < delay) return;
    button.setActive(true);
    activateTimer = 0.0f;
}

// One shot from the aim ray to its outcome: a rope flight, a rope drag or a miss. A miss ends the
// rope action here, while the other two leave it active for UpdateRope to continue.
void AnimationController::ShootRope() {
    if (!RopeAnimationsFinished()) {
        ropeState = RopeShootState::Default;
        endRopeAction();
        return;
    }
    if (!(now() - cooldownStartTime > cooldownTime)) return;
    // The cooldown starts before the outcome is known, so a miss costs it too. Stamina is charged
    // later, in beginRopeFly and beginRopeDrag, so a miss costs none.
    cooldownStartTime = now();

    // The ray from the camera through the aiming service's rope aim point
    // (the screen centre, the crosshair's rest, in a scene without one).
    const engine::Transform* camTransform = cameraTransform.get();
    const engine::Camera* camera = camTransform ? camTransform->gameObject().get<engine::Camera>() : nullptr;
    if (!camera) {
        engine::log::warning("AnimationController: no camera to shoot the rope from", this);
        ropeState = RopeShootState::Default;
        endRopeAction();
        return;
    }
    const TargetManager* aiming = TargetManager::Instance();
    const engine::Vec3 aimPoint = aiming ? aiming->RopeAimPosition()
                                         : engine::Vec3{static_cast<float>(camera->pixelWidth()) * 0.5f,
                                                        static_cast<float>(camera->pixelHeight()) * 0.5f, 0.0f};
    const engine::Ray ray = camera->screenPointToRay(aimPoint);
    const engine::Vec3 dir = ray.direction.normalized();

    // The reach is maxRopeXZDistance measured horizontally; straight up or down has none.
    const float sine = engine::mathf::clamp(engine::dot(dir, engine::Vec3::up()), -1.0f, 1.0f);
    // The cosine is the horizontal share of the direction. With a maxRopeXZDistance of 30, a shot
    // 60 degrees upward has a share of 0.5 and a reach of 60.
    const float reach = maxRopeXZDistance / std::cos(std::asin(sine));
    // For a vertical shot the rounded cosine can be zero or slightly negative, making the reach
    // infinite or below zero. Both are refused, no ray is cast and the shot ends as a miss.
    const bool canReach = std::isfinite(reach) && reach > 0.0f;

    std::array<engine::RaycastHit, kRopeHits> hits;
    int count = 0;
    if (canReach) {
        const engine::LayerMask mask(WallsLayerMask.bits | DragLayerMask.bits | DoNotShootThroughThisLayerMask.bits);
        count = engine::physics().raycastInto(std::span<engine::RaycastHit>(hits), ray.origin, dir, reach, mask);
    }

    engine::Vec3 flat{dir.x, 0.0f, dir.z};
    // The body turns to the shot's heading even if the shot then misses. A vertical shot has no
    // heading, so the rotation is kept.
    if (flat.sqrMagnitude() > 0.0f)
        if (engine::Rigidbody* rb = rbody.get()) {
            rb->setRotation(engine::Quat::lookRotation(flat.normalized()));
            rb->transform().setRotation(rb->rotation());
        }

    // Why a shot that hits something still misses, for the log line below.
    const engine::GameObject* stoppedBy = nullptr;
    const engine::GameObject* unusable = nullptr;
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = hits[static_cast<std::size_t>(i)];
        const engine::Collider* collider = hit.collider.get();
        if (!collider) continue;
        const engine::GameObject& object = collider->gameObject();
        // Tested before the tag and the distance, so a blocking layer stops the shot even nearer
        // than kLeastHitDistance.
        if (DoNotShootThroughThisLayerMask.contains(object.layer())) {
            stoppedBy = &object;
            break;
        }
        // The shot passes through these hits and goes on to the next one behind.
        if (object.compareTag("Player") || !(hit.distance > kLeastHitDistance)) continue;
        if (!unusable) unusable = &object;
        // Stored before the hit is accepted, because the flight needs its point and normal and the
        // drag its collider and transform. After a miss it holds the last candidate.
        target = hit;
        if (!IsSuperFlying && WallsLayerMask.contains(object.layer()) && IsClimbAngle(hit.normal) && EnableClimbWalls) {
            // The rope is shown to the real hit point, while the body flies to a point shifted by
            // targetOffset.
            target.point = hit.point - targetOffset;
            if (Game::Rope* r = rope.get()) r->ShootTarget(hit.point, ropeExpandTime, ropeStraighteningTime);
            beginRopeFly();
            playRopeShotSound();
            return;
        }
        // A wall that can't be climbed also gets here, and can still be held if its layer is
        // draggable too. Otherwise the loop tries the next hit.
        if (DragLayerMask.contains(object.layer()) && animState != AnimState::WallClimb && !_gliding) {
            engine::Transform* moving = hit.transform.get();
            if (!moving) moving = &collider->transform();
            playRopeShotSound();
            // The offset from the object's origin in world axes: an object at (10, 0, 0) hit at
            // (10, 1, 0.5) gives (0, 1, 0.5).
            movingTargetOffset = hit.point - moving->position();
            if (Game::Rope* r = rope.get())
                r->ShootMovingTarget(*moving, movingTargetOffset, ropeExpandTime, ropeStraighteningTime);
            beginRopeDrag();
            return;
        }
    }

    // A miss: the shot did nothing, and the log says why.
    if (stoppedBy)
        engine::log::info(fmt::format("Rope: the shot missed: '{}' stops it (it does not shoot through that layer)",
                                      stoppedBy->name()),
                          this);
    else if (unusable)
        engine::log::info(
            fmt::format("Rope: the shot missed: nothing it hit can be held ('{}' first: a wall holds it only with wall "
                        "climbing, outside super flight and on a face near vertical; a draggable object only off "
                        "the wall and not gliding)",
                        unusable->name()),
            this);
    else
        engine::log::info(fmt::format("Rope: the shot missed: nothing to hold within its reach of {:.0f} m "
                                      "horizontally",
                                      maxRopeXZDistance),
                          this);
    playRopeShotSound();
    if (Game::Rope* r = rope.get())
        r->ShootFail(dir, canReach ? reach : maxRopeXZDistance, ropeExpandTime, ropeStraighteningTime);
    // In an ordinary fall or jump no miss clip is triggered. Where it does play,
    // RopeAnimationsFinished blocks further shots until it has ended.
    if (AnimOnGround || IsSuperFlying)
        if (engine::Animator* a = MainAnimator.get()) a->setTrigger(RopeFailHash);
    ropeState = RopeShootState::Default;
    endRopeAction();
}

// Pays the stamina and starts the wait before the pull; ropeFlyStart takes over after
// flyStartDelay. Any state but Default is refused, so a flight can't be charged twice.
void AnimationController::beginRopeFly() {
    if (ropeState != RopeShootState::Default) return;
    if (engine::Rigidbody* rb = rbody.get()) rb->setUseGravity(false);
    if (Game::Player* p = player.get()) p->stats.stamina.SetAmount(-StaminaCost);
    startTime = now();
    ropeState = RopeShootState::FlyStarting;
    if (engine::Animator* a = MainAnimator.get()) a->setTrigger(ShootRopeFlyHash);
    // From the ground the body is lifted first, by a vertical speed that Move writes to the body
    // at the end of the step. Clearing the flag keeps UpdateRope from treating the body as landed.
    if (AnimOnGround) {
        AnimOnGround = false;
        velocity.y = kRopeTakeOffSpeed;
        JumpEvent.raise();
    }
}

// Like beginRopeFly, but the body keeps its gravity and its place; ropeDrag acts after dragDelay.
void AnimationController::beginRopeDrag() {
    if (ropeState != RopeShootState::Default) return;
    if (Game::Player* p = player.get()) p->stats.stamina.SetAmount(-StaminaCost);
    startTime = now();
    ropeState = RopeShootState::DragStarting;
    if (engine::Animator* a = MainAnimator.get()) a->setTrigger(ShootRopeDragHash);
}

void AnimationController::ropeFlyStart() {
    if (now() - startTime < flyStartDelay) return;
    // A wall reached during the delay makes the flight pointless, so the hero starts climbing
    // directly. The trigger is reset so that the flight clip does not start late.
    if (_hasWall) {
        if (engine::Animator* a = MainAnimator.get()) a->resetTrigger(ShootRopeFlyHash);
        animState = AnimState::WallClimb;
        if (Game::Rope* r = rope.get()) r->Disable();
        endRopeAction();
        return;
    }
    // The old motion is dropped in both the working velocity and the body, so it does not bend the
    // flight away from the target.
    velocity = engine::Vec3::zero();
    engine::Rigidbody* rb = rbody.get();
    if (rb) rb->setVelocity(engine::Vec3::zero());
    if (Game::CameraManager* camera = Game::CameraManager::Instance())
        camera->SetMode(Game::CameraManager::Type::Fly, true);
    flyCameraEnabled = true;
    if (rb) rb->addForce(TargetDirection() * ropeStartForce, engine::ForceMode::Impulse);
    ropeState = RopeShootState::Flying;
}

// Steers one step of the flight, then looks for its end. Contact or a jump is tested before
// arrival, and arrival before another shot, so at most one of them happens in a step.
void AnimationController::ropeFlying() {
    engine::Rigidbody* rb = rbody.get();
    if (!rb) return;
    engine::Transform& t = rb->transform();
    // Facing the target can tilt the body up or down. cancelRopeFly and finishRopeFly are what set
    // it to a suitable rotation again.
    t.lookAt(target.point);
    rb->setRotation(t.rotation());
    rb->addForce(TargetDirection() * ropeForce);
    if (Game::WeaponController* weapons = weaponController.get()) weapons->ActivateFists();
    // Near the target's height the climb or fall is stopped: with the target at 12 and the body at
    // 11.7 the gap is 0.3, below the limit of 0.5. Move writes the zero to the body.
    if (std::fabs(rb->position().y - target.point.y) < 0.5f && rb->velocity().y != 0.0f) velocity.y = 0.0f;

    if (AnimOnGround || _hasWall || input.jump) {
        cancelRopeFly();
    } else if (TargetDistance() < rb->velocity().magnitude() * frameTime() * kArrivalSteps) {
        finishRopeFly();
    } else if (input.shootRope && now() - cooldownStartTime > cooldownTime) {
        RopeFlyReshoot();
    }
}

// Puts the body on the wall and hands over to climbing. The working velocity is zeroed as well as
// the body's, since Move would otherwise write the flight speed back.
void AnimationController::finishRopeFly() {
    velocity = engine::Vec3::zero();
    ropeState = RopeShootState::Default;
    animState = AnimState::WallClimb;
    endRopeAction();
    if (engine::Rigidbody* rb = rbody.get()) {
        rb->setVelocity(engine::Vec3::zero());
        // With the target at (0, 5, 10) and a normal of (0, 0, -1), the body stands at (0, 5, 9.5)
        // and faces +z, into the wall.
        rb->setPosition(target.point + target.normal * kWallStandOff);
        rb->setRotation(engine::Quat::lookRotation(-target.normal, engine::Vec3::up()));
        rb->transform().setPosition(rb->position());
        rb->transform().setRotation(rb->rotation());
    }
    if (Game::Rope* r = rope.get()) r->Disable();
}

// Ends the flight where the body is and takes out the tilt from lookAt, keeping just the heading.
// animState is not changed, so a wall contact does not start a climb here.
void AnimationController::cancelRopeFly() {
    engine::Transform& t = rbody ? rbody->transform() : transform();
    engine::Vec3 flat = t.forward();
    flat.y = 0.0f;
    // A body facing straight up or down has no heading to keep, so its rotation stays.
    if (flat.sqrMagnitude() > 0.0f) {
        t.setRotation(engine::Quat::lookRotation(flat.normalized()));
        if (engine::Rigidbody* rb = rbody.get()) rb->setRotation(t.rotation());
    }
    ropeState = RopeShootState::Default;
    endRopeAction();
    if (Game::Rope* r = rope.get()) r->Disable();
}

void AnimationController::ropeDrag() {
    if (now() - startTime < dragDelay) return;
    if (Game::Rope* r = rope.get()) r->Decrease();
    // The rope is released before the object is looked up, so the early return below can't leave
    // it active. The target may be gone after the delay.
    endRopeAction();
    ropeState = RopeShootState::Default;
    engine::Rigidbody* rb = rbody.get();
    const engine::Collider* collider = target.collider.get();
    if (!rb || !collider) return;
    Game::IDraggable* draggable = collider->gameObject().get<Game::IDraggable>();
    // The hit collider can sit on a different object than the hit's transform, so that one is
    // searched second.
    if (!draggable)
        if (const engine::Transform* moving = target.transform.get())
            draggable = moving->gameObject().get<Game::IDraggable>();
    if (draggable) draggable->Drag(target, *rb);
}

}  // namespace Game::Character::CharacterController
