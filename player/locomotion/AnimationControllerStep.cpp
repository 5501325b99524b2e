// The locomotion driver's step on foot: the state switch, the move
// conversion and turning, the capsule, the friction, the animator feed, the
// root motion and the head look.
#include <cmath>
#include <limits>

#include "engine/animation/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/SmoothDamp.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "player/aiming/TargetManager.hpp"
#include "player/body/Player.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/locomotion/AnimatorParameters.hpp"
#include "weapons/Weapon.hpp"
#include "weapons/holder/WeaponController.hpp"

namespace Game::Character::CharacterController {

using Enums::AnimState;
namespace mathf = engine::mathf;
namespace param = AnimatorParameters;

namespace {

bool finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Comparing a length as less than this is a test for exactly zero.
constexpr float kSmallestPositive = std::numeric_limits<float>::denorm_min();

}  // namespace

float AnimationController::frameTime() const { return engine::Engine::current().time().delta(); }
float AnimationController::now() const { return engine::Engine::current().time().now(); }

bool AnimationController::playerSwims() const {
    const Game::Player* p = player.get();
    return p && p->IsSwiming;
}

// One locomotion step. The order matters: the state is chosen first, then the amounts for moving
// and turning, then the ground flag, then the velocities and the rope that depend on it, and the
// animator gets the result.
void AnimationController::Move(const Input& newInput) {
    if (!MainAnimator) return;
    // One NaN or infinity would spread into the rotation and velocity. The whole step is skipped,
    // so the previous input and the body's velocity stay.
    if (!finite(newInput.camMove) || !finite(newInput.inputMove) || !finite(newInput.lookPos)) {
        engine::log::warning("AnimationController: an input with a non-finite vector was refused", this);
        return;
    }
    input = newInput;
    // Has to come before UpdateAnimState, which picks between Move and Fly by IsSuperFlying.
    if (isPlayer) ManageSuperFlying();
    UpdateAnimState();
    if (!IsSuperFlying) CheckObstacles();

    lookPos = input.lookPos;
    engine::Rigidbody* rb = rbody.get();
    // A working copy, read anew each step so that it includes what physics and onRootMotion did
    // since. The methods below change this copy.
    velocity = rb ? rb->velocity() : engine::Vec3::zero();

    ConvertMoveInput();
    TurnTowardsCameraForward();
    // Runs before the ground check, so it uses the ground flag of the previous step.
    ScaleCapsule();
    ApplyExtraTurnRotation();

    AnimOnGroundCheck();
    SetFriction();

    if (!AnimOnGround && !playerSwims()) {
        // A super-flying player gets neither the airborne nor the grounded handling, which would
        // bring back gravity or zero the vertical speed.
        if (!(isPlayer && IsSuperFlying)) HandleAirborneVelocities();
    } else if (ShouldStickToTheGround()) {
        if (!(isPlayer && IsSuperFlying)) HandleGroundedVelocities();
    }

    if (isPlayer) {
        if (EnableClimbWalls && !IsSuperFlying) CheckWallClimb();
        // Super flight can unlock the rope even if useRope is off. Sprinting in the Fly state
        // suspends the whole rope update, buttons included.
        const bool ropeUnlocked = useRope || (IsSuperFlying && UseRopeWhileFlying);
        if (ropeUnlocked && !(animState == AnimState::Fly && input.sprint)) UpdateRope();
    }

    UpdateAnimator();
    // The copy replaces any velocity set directly on the body earlier in the step. That is why
    // code that stops the body, such as finishRopeFly, has to zero the copy too.
    if (rb) rb->setVelocity(velocity);
}

void AnimationController::UpdateAnimState() {
    // The default state follows super flight in both directions, so that leaving an aim or a
    // crouch below returns to the right one.
    if (defAnimState == AnimState::Fly && !IsSuperFlying) defAnimState = AnimState::Move;
    if (defAnimState == AnimState::Move && IsSuperFlying) defAnimState = AnimState::Fly;
    const AnimState def = defAnimState;
    switch (animState) {
        case AnimState::Move:
        case AnimState::MoveAim:
        case AnimState::Crouch:
        case AnimState::Fly:
        case AnimState::FlyAim: {
            const bool flying = animState == AnimState::Fly || animState == AnimState::FlyAim;
            // The order is the priority: dying beats crouching, crouching beats aiming. In flight
            // a crouch input is passed over.
            if (input.die) animState = AnimState::Death;
            else if (input.crouch && !flying) animState = AnimState::Crouch;
            else if (input.AttackState.Aim) animState = flying ? AnimState::FlyAim : AnimState::MoveAim;
            else animState = def;
            break;
        }
        case AnimState::Death:
            if (input.reset) animState = def;
            break;
        case AnimState::Jump:
            // Otherwise a jump is ended by AnimOnGroundCheck on landing or by
            // HandleAirborneVelocities in a fast fall.
            if (IsSuperFlying) animState = AnimState::Fly;
            break;
        // These states ignore die, crouch and aim input here and have to be ended by the code that
        // runs them.
        case AnimState::Obstacle:
        case AnimState::WallClimb:
        case AnimState::GetInOutVehicle: break;
    }
}

// Turns the input into forward, turn and strafe amounts. It scales the stored input itself, so
// later users in the step, such as the air steering, see the reduced values too.
void AnimationController::ConvertMoveInput() {
    if (!input.sprint) {
        input.camMove *= moveToSprintMultiplier;
        input.inputMove *= moveToSprintMultiplier;
    }
    const engine::Vec3 local = transform().inverseTransformDirection(input.camMove);
    // Aiming and unhurried super flight strafe by the raw stick and don't turn from movement;
    // otherwise the body turns toward the direction of travel.
    if (input.AttackState.Aim || (IsSuperFlying && !input.sprint)) {
        forwardAmount = input.inputMove.y;
        turnAmount = 0.0f;
        strafeAmount = input.inputMove.x;
    } else {
        forwardAmount = local.z;
        // The angle is in radians: input straight ahead gives 0, to the right about 1.57. Without
        // input atan2(0, 0) gives 0, so the body does not turn.
        turnAmount = std::atan2(local.x, local.z);
        strafeAmount = local.x;
    }
}

// Turns a body that isn't moving forward or back toward the look position. It adds to turnAmount,
// so it has to run between ConvertMoveInput and ApplyExtraTurnRotation.
void AnimationController::TurnTowardsCameraForward() {
    if (std::fabs(forwardAmount) >= 0.01f) return;
    const engine::Vec3 local = transform().inverseTransformDirection(lookPos - transform().position());
    const float a = std::atan2(local.x, local.z) * engine::kRad2Deg;
    // With an autoTurnSpeed of 2, a look position 90 degrees to the right adds 90 * 2 * 0.001 =
    // 0.18.
    if (std::fabs(a) > advancedSettings.autoTurnThresholdAngle)
        turnAmount += a * advancedSettings.autoTurnSpeed * 0.001f;
}

void AnimationController::ScaleCapsule() {
    engine::CapsuleCollider* c = capsule.get();
    if (!c) return;
    float factor = 1.0f;
    if (animState == AnimState::Crouch && AnimOnGround) factor = advancedSettings.crouchHeightFactor;
    else if (animState == AnimState::Fly || animState == AnimState::FlyAim) factor = advancedSettings.FlyHeightFactor;
    const float dt = frameTime();
    const float target = factor * originalHeight;
    // Height changes at 4 units a second and the centre at 2, so the capsule's bottom stays in
    // place. From 1.8 to 0.9 the height takes 0.225 seconds, as does the centre from 0.9 to 0.45.
    if (std::fabs(c->height() - target) > 0.01f) c->setHeight(mathf::moveTowards(c->height(), target, 4.0f * dt));
    const engine::Vec3 centre = engine::Vec3::up() * (factor * originalHeight * 0.5f);
    if (engine::distance(c->center(), centre) > 0.00001f)
        c->setCenter(engine::moveTowards(c->center(), centre, 2.0f * dt));
}

void AnimationController::ApplyExtraTurnRotation() {
    if (!CanRotate()) return;
    const AdvancedSettings& a = advancedSettings;
    // The rate blends with the forward amount: 180 standing and 360 moving give 270 at 0.5.
    // Walking backward clamps to 0 and so turns at the standing rate.
    const float rate =
        a.stationaryTurnSpeed + (a.movingTurnSpeed - a.stationaryTurnSpeed) * mathf::clamp(forwardAmount, 0.0f, 1.0f);
    transform().rotate({0.0f, frameTime() * turnAmount * rate, 0.0f});
}

// High friction holds an idle body in place on the ground. Any movement, air time or super flight
// takes the friction away, so it doesn't brake the motion or catch on walls.
void AnimationController::SetFriction() {
    // The material is set only when it is another one: a copy of the same
    // handle would change nothing.
    engine::Collider* c = coll.get();
    if (AnimOnGround && !IsSuperFlying && input.camMove.magnitude() < kSmallestPositive) {
        if (c && c->material() != advancedSettings.highFrictionMaterial)
            c->setMaterial(advancedSettings.highFrictionMaterial);
        return;
    }
    if (c && c->material() != advancedSettings.zeroFrictionMaterial)
        c->setMaterial(advancedSettings.zeroFrictionMaterial);
    if (engine::Rigidbody* rb = rbody.get())
        rb->setConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                           engine::RigidbodyConstraints::FreezeRotationZ);
}

// Keeps one Parameter per slot between steps and replaces it when the id differs, so each slot
// should stay with one parameter.
engine::Animator::Parameter& AnimationController::feed(Feed which, int id) {
    engine::Animator::Parameter& p = feed_[static_cast<std::size_t>(which)];
    if (p.id() != id) p = engine::Animator::Parameter(id);
    return p;
}

// Hands the step's results to the animator, so it runs after the handlers and the rope have
// changed them. It also picks the melee attack and the crosshair's visibility.
void AnimationController::UpdateAnimator() {
    engine::Animator* a = MainAnimator.get();
    if (!a || !a->isInitialized()) return;
    const bool swims = playerSwims();
    a->setBool(feed(FeedFlying, FlyingHash),
               ropeState == Enums::RopeShootState::FlyStarting || ropeState == Enums::RopeShootState::Flying);
    // Climbing a wall moves the body by the clip's motion too (pressed into the face).
    a->setApplyRootMotion(AnimOnGround || IsSuperFlying || swims || animState == AnimState::WallClimb);

    const float dt = frameTime();
    a->setBool(feed(FeedNearWall, NearWallHash), _hasWall);
    a->setBool(feed(FeedGliding, GlidingHash), _gliding);
    a->setBool(feed(FeedStrafe, StrafeHash), input.AttackState.Aim);
    a->setFloat(feed(FeedStrafeDir, StrafeDirHash), strafeAmount);
    a->setFloat(feed(FeedForward, ForwardHash), forwardAmount, 0.1f, dt);
    a->setBool(feed(FeedIsOnWater, IsOnWaterHash), swims);
    a->setBool(feed(FeedSprint, SprintHash), input.sprint);
    a->setBool(feed(FeedIsFlying, IsFlyingHash), IsSuperFlying);

    if (const Game::Player* p = player.get(); p && p->IsTransformer) {
        if (p->IsDrowning) {
            // Overrides the value fed a few lines above, so it has to stay after it.
            a->setBool(feed(FeedIsOnWater, IsOnWaterHash), false);
            a->setFloat(feed(FeedGroundedSpeedMultiplier, GroundedSpeedMultiplierHash),
                        advancedSettings.UnderWaterSpeedMult);
        } else {
            a->setFloat(feed(FeedGroundedSpeedMultiplier, GroundedSpeedMultiplierHash),
                        advancedSettings.DefaultSpeedMult);
        }
    }

    a->setBool(feed(FeedIsMoving, IsMovingHash), strafeAmount != 0.0f || forwardAmount < -0.1f || forwardAmount > 0.1f);
    // isAiming comes from the last onRootMotion. While it is set, the turn and crouch parameters
    // keep their last values.
    if (!isAiming) {
        a->setFloat(feed(FeedTurn, TurnHash), turnAmount * static_cast<float>(turnAnimMult), 0.1f, dt);
        a->setBool(feed(FeedCrouch, CrouchHash), animState == AnimState::Crouch);
    }
    if (input.reset) {
        a->setTrigger(feed(FeedReset, ResetHash));
        a->resetTrigger(feed(FeedDie, DieHash));
    }
    // Each of the two withdraws the other's trigger. If both inputs arrive in one step, dying
    // comes last and wins.
    if (input.die) {
        a->setTrigger(feed(FeedDie, DieHash));
        a->resetTrigger(feed(FeedReset, ResetHash));
    }
    a->setBool(feed(FeedOnGround, OnGroundHash), AnimOnGround);
    // On the ground and in water the parameter keeps the last airborne speed.
    if (!AnimOnGround && !swims) a->setFloat(feed(FeedJump, JumpHash), velocity.y);
    if (climbTrigger) {
        a->setTrigger(climbTriggerHash);
        // Cleared after use, so one request fires one trigger.
        climbTrigger = false;
    }

    if (AnimOnGround) {
        // Finds which half of the run cycle is playing, and the sign names the leg. A time of 3.2
        // with an offset of 0.1 wraps to 0.3 and gives a positive value; 3.7 wraps to 0.8 and
        // gives a negative one.
        const float t =
            mathf::repeat(a->currentStateInfo(BaseLayer).normalizedTime + advancedSettings.runCycleLegOffset, 1.0f);
        a->setFloat(feed(FeedJumpLeg, JumpLegHash),
                    mathf::clamp(t, 0.0f, 1.0f) < 0.5f ? forwardAmount : -forwardAmount);
    }
    // Without movement input the animator keeps the speed it last had.
    if (animSpeedMultiplier >= 1.0f && input.camMove.sqrMagnitude() > 0.0f)
        a->setSpeed(AnimOnGround && !IsSuperFlying ? animSpeedMultiplier : 1.0f);

    // Melee: a punch, or a ground smash for a body with a smash blast and
    // nobody to punch in front; the crosshair hides while either plays.
    useIKLook = true;
    // Cleared on each step and set again further down while the smash is chosen, so it doesn't
    // outlast the attack input.
    a->setBool(feed(FeedDoSmash, DoSmashHash), false);
    TargetManager* aiming = TargetManager::Instance();
    if (input.AttackState.MeleeAttackState == Game::MeleeAttackState::None) {
        // After a punch the first step without an attack ends the melee flag, and the crosshair
        // returns one step later.
        if (meleePerformed) {
            a->setBool(feed(FeedDoMelee, DoMeleeHash), false);
            meleePerformed = false;
        } else if (aiming) {
            aiming->HideCrosshair = false;
        }
    } else {
        if (!SmashPrefab || HasRobotInFront()) {
            meleePerformed = true;
            a->setBool(feed(FeedDoMelee, DoMeleeHash), true);
            a->setFloat(feed(FeedMeleeWeaponAttackSpeed, MeleeWeaponAttackSpeedHash), meleeWeaponAttackSpeedMultipler);
            a->setInt(feed(FeedMelee, MeleeHash), static_cast<int>(input.AttackState.MeleeAttackState));
            a->setInt(feed(FeedMeleeWeaponType, MeleeWeaponTypeHash),
                      static_cast<int>(input.AttackState.MeleeWeaponType));
        } else {
            // The head look is off during a smash; onIkPass reads this flag.
            useIKLook = false;
            a->setBool(feed(FeedDoMelee, DoMeleeHash), false);
            a->setBool(feed(FeedDoSmash, DoSmashHash), true);
        }
        if (aiming) aiming->HideCrosshair = true;
    }
    a->setBool(feed(FeedRangedWeaponShoot, RangedWeaponShootHash),
               input.AttackState.RangedAttackState == Game::RangedAttackState::Shoot);
    a->setInt(feed(FeedRangedWeaponType, RangedWeaponTypeHash), static_cast<int>(input.AttackState.RangedWeaponType));
    a->setBool(feed(FeedRangedWeaponRecharge, RangedWeaponRechargeHash),
               input.AttackState.RangedAttackState == Game::RangedAttackState::Recharge);
}

// Turns the clip's motion into body motion. What it writes to the rigid body is what Move reads as
// its starting velocity. It keeps out while a vehicle clip holds the lock.
void AnimationController::onRootMotion(engine::Animator& animator) {
    if (isGetinOutState) return;
    engine::Rigidbody* rb = rbody.get();
    engine::Transform& t = transform();
    const float dt = frameTime();
    const engine::Vec3 d = t.inverseTransformDirection(lookPos - t.position());
    if (animState == AnimState::WallClimb && rb) {
        // Pressed into the wall: the clip's motion in the wall plane, a push
        // along the facing (none in an inner corner).
        engine::Vec3 local = t.inverseTransformDirection(animator.velocity());
        // The clip's own motion toward the wall is replaced by a fixed push, which keeps the body
        // in contact.
        local.z = reverseTurn ? 0.0f : ClimbingForwardSpeed;
        rb->setVelocity(t.transformDirection(local));
    } else if (animState == AnimState::Obstacle && startClimbEvent) {
        const engine::Vec3 onTop = obstacle.WallPoint + engine::Vec3::up() * 0.1f;
        const engine::Vec3 at = engine::smoothDamp(t.position(), onTop, obstacleVelocity, dt * climbVelocity, dt);
        // Position goes to the transform and the body alike, so neither pulls the other back to
        // the old place.
        t.setPosition(at);
        if (rb) rb->setPosition(at);
    } else if (animState == AnimState::MoveAim) {
        float yaw = std::atan2(d.x, d.z) * engine::kRad2Deg;
        // With a frame of 0.02 a smoothed turn covers a fifth of the angle, 18 of 90 degrees.
        // Unsmoothed, the whole angle is turned at once.
        if (input.smoothAimRotation) yaw *= 10.0f * dt;
        t.rotate({0.0f, yaw, 0.0f});
        if (rb) rb->setRotation(t.rotation());
    }
    if (IsSuperFlying) {
        SuperFlyMovement(d);
    } else if (rb) {
        // The animation's turn, on top of any aim turn made just above.
        rb->setRotation(animator.deltaRotation() * t.rotation());
        // The clip's displacement is divided by the frame time, so a zero frame has to be
        // excluded. A move of 0.1 in 0.02 seconds with a multiplier of 1 gives a speed of 5; the
        // vertical part is set to 0.
        if ((AnimOnGround || playerSwims()) && dt > 0.0f) {
            const engine::Vec3 delta = animator.deltaPosition();
            rb->setVelocity({delta.x * moveSpeedMultiplier / dt, 0.0f, delta.z * moveSpeedMultiplier / dt});
        }
    }
    // Recharging does not count as aiming, so UpdateAnimator goes on feeding turn and crouch
    // during it.
    isAiming = (animState == AnimState::MoveAim || animState == AnimState::FlyAim) &&
               input.AttackState.RangedAttackState != Game::RangedAttackState::Recharge;
}

void AnimationController::onIkPass(engine::Animator& animator, int /*layer*/) {
    if (!useIKLook) return;
    const Game::LookAtWeights* w = &advancedSettings.IdlelookAtWeights;
    engine::Vec2 o{0.0f, 0.0f};
    if (input.AttackState.Aim || input.AttackState.CanAttack) {
        w = IsSuperFlying ? &advancedSettings.FlyAimlookAtWeights : &advancedSettings.AimlookAtWeights;
        if (const Game::WeaponController* weapons = weaponController.get())
            if (const Game::Weapon* weapon = weapons->CurrentWeapon()) o = weapon->AimOffset;
    }
    animator.setLookAtWeight(w->weight, w->bodyWeight, w->headWeight, w->eyesWeight, w->clampWeight);
    // A live look target replaces the look position from the input until Move sets it again;
    // without a target the input's position is used.
    if (const engine::Transform* target = lookTargetTransform.get()) lookPos = target->position();
    const float r = engine::distance(transform().position(), lookPos);
    // The weapon's offset grows with the distance, so it stays the same angle on screen: 0.1
    // sideways moves the point 1 unit at a distance of 10.
    animator.setLookAtPosition(lookPos + transform().right() * (o.x * r) + engine::Vec3::up() * (o.y * r));
}

engine::Transform* AnimationController::lookTarget() const { return lookTargetTransform.get(); }
void AnimationController::SetlookTarget(engine::Transform* target) {
    lookTargetTransform = engine::Ref<engine::Transform>(target);
}

// The rope and the wall forbid shooting even in super flight; otherwise flying, swimming or
// standing on the ground allows it.
bool AnimationController::CanShootInCurrentState() const {
    if (ropeIsActive || animState == AnimState::WallClimb) return false;
    return IsSuperFlying || playerSwims() || AnimOnGround;
}

bool AnimationController::NeedSpeedCheckInCurrentState() const {
    return !IsSuperFlying && !useRope && AnimOnGround && isGetinOutState;
}

// Rope use and gliding switch the check off, as does super flight when RDCollInvulOnFly is set.
bool AnimationController::NeedCollisionCheckInCurrentState() const {
    if (ropeIsActive || _gliding) return false;
    return !(IsSuperFlying && RDCollInvulOnFly);
}

}  // namespace Game::Character::CharacterController
