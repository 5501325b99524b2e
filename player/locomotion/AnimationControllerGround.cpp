// The locomotion driver's vertical model: the ground check, the pull onto
// the ground, jumps, the airborne velocities, glides and the landing report.
#include <array>
#include <span>

#include "camera/manager/CameraManager.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/DebugDraw.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "player/body/Player.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/sensors/SurfaceSensor.hpp"

namespace Game::Character::CharacterController {

using Enums::AnimState;
namespace mathf = engine::mathf;

namespace {
// Hits examined below a falling body for a glide; the nearest are kept.
constexpr std::size_t kGlideHits = 8;
}  // namespace

// Decides whether the ground may take over the body's vertical motion. AnimOnGroundCheck asks
// before pulling the body down and Move asks before HandleGroundedVelocities zeroes the vertical
// speed, so a state that drives its own height has to be excluded here.
bool AnimationController::ShouldStickToTheGround() const {
    if (animState == AnimState::Jump || animState == AnimState::WallClimb || animState == AnimState::Fly ||
        animState == AnimState::FlyAim)
        return false;
    return !ropeIsActive && !playerSwims();
}

// Settles AnimOnGround from the velocity Move has just read, so it has to run before SetFriction
// and the velocity handlers. In the Obstacle state it leaves everything as it is, the ground flag
// and lastAirTime included.
void AnimationController::AnimOnGroundCheck() {
    if (animState == AnimState::Obstacle) return;
    const bool wasOnGround = AnimOnGround;
    engine::Rigidbody* rb = rbody.get();
    const bool swims = playerSwims();
    if (swims && !ropeIsActive) {
        if (rb) rb->setUseGravity(false);
        animState = AnimState::Move;
        SetGliding(false);
    }

    bool askSensor = true;
    // Above half the jump speed the sensor is not asked, as it may still see the ground just left.
    // With a jumpPower of 8, a fresh jump rises at 8 and the flag stays false; once the rise drops
    // below 4 the sensor decides again.
    if (velocity.y < jumpPower * 0.5f) {
        AnimOnGround = false;
        if (!IsSuperFlying && !swims && rb) rb->setUseGravity(true);
    } else if (IsSuperFlying) {
        AnimOnGround = false;
    } else {
        // The rise right after a jump: the ground flag keeps its value.
        askSensor = false;
    }

    if (askSensor) {
        const Game::SurfaceSensor* sensor = SurfaceSensor.get();
        AnimOnGround = sensor && sensor->AboveGround();
        if (AnimOnGround) {
            if (ShouldStickToTheGround() && !IsSuperFlying) {
                // No pull while the body rises, or while something on the ground layers lies
                // within 0.7 ahead of it.
                if (rb && velocity.y <= 0.0f &&
                    !engine::physics().raycast(rb->position(), rb->rotation() * engine::Vec3::forward(), 0.7f,
                                               advancedSettings.GroundLayerMask)) {
                    const engine::Vec3 forward = rb->rotation() * engine::Vec3::forward();
                    const engine::Vec3 at = rb->position();
                    const float groundHeight = sensor->CurrGroundSurfaceHeight();
                    float s = std::max(engine::dot(velocity, forward), 0.1f);
                    // A gap above 0.2 raises the pull to at least groundStickyEffect. With that at
                    // 5 and a frame of 0.02, a standing body closes a small gap by 0.1 * 0.02 * 5
                    // = 0.01 a step and a large one by up to 0.5; moveTowards stops at the ground
                    // height, so it can't overshoot.
                    if (std::fabs(groundHeight - at.y) > 0.2f) s = std::max(s, advancedSettings.groundStickyEffect);
                    // Pulled down and stood upright in one teleport. The body's
                    // rotation is its transform's, so a player's transform
                    // stands at (0, yaw, 0) from here on without a write of its own.
                    const float yaw = rb->rotation().eulerAngles().y;
                    rb->setPositionAndRotation(
                        engine::moveTowards(at, {at.x, groundHeight, at.z},
                                            s * frameTime() * advancedSettings.groundStickyEffect),
                        engine::Quat::fromEuler(0.0f, yaw, 0.0f));
                }
                SetGliding(false);
                if (rb) rb->setUseGravity(false);
            }
            // The pull above was decided while the state was still Jump, so it waits for the next
            // step. Move asks ShouldStickToTheGround again after this change and can ground the
            // velocities at once.
            if (animState == AnimState::Jump) animState = defAnimState;
        }
    }

    if (!AnimOnGround) {
        // Renewed on each airborne step, so the repeat delay in CanJump counts from the landing.
        lastAirTime = now();
    } else if (!wasOnGround && !IsSuperFlying) {
        if (OnFallImpactCallback) {
            OnFallImpactCallback(prevFallVelocity);
            velocity.x = 0.0f;
            velocity.z = 0.0f;
        }
    }
    if (FUCounts >= 5.0f) {
        // Sampled after the landing report, so a landing is reported with the velocity of an
        // earlier call, in the transform's local space.
        prevFallVelocity = transform().inverseTransformVector(velocity);
        FUCounts = 0.0f;
    }
}

void AnimationController::HandleGroundedVelocities() {
    velocity.y = 0.0f;
    // True just for a zero input, as no positive float is smaller than denorm_min. With input, the
    // horizontal velocity read from the body is kept.
    if (input.camMove.magnitude() < std::numeric_limits<float>::denorm_min()) {
        velocity.x = 0.0f;
        velocity.z = 0.0f;
    }
    if (input.jump && CanJump()) {
        JumpEvent.raise();
        // Cleared here so that UpdateAnimator reports the take-off in this same step. In the next
        // one the rise is above half of jumpPower, so AnimOnGroundCheck leaves the flag alone.
        AnimOnGround = false;
        animState = AnimState::Jump;
        velocity = {input.camMove.x * airSpeed, jumpPower, input.camMove.z * airSpeed};
    }
    if (engine::GameObject* model = CharacterModel.get()) model->transform().setLocalRotation(engine::Quat::identity());
}

bool AnimationController::CanJump() const {
    const engine::Animator* a = MainAnimator.get();
    if (!a || !a->currentStateInfo(BaseLayer).isName("Grounded")) return false;
    if (!(now() > lastAirTime + advancedSettings.jumpRepeatDelayTime)) return false;
    if (const engine::Collider* c = coll.get()) {
        const engine::Bounds b = c->bounds();
        const engine::Vec3 up = transform().up();
        // The headroom ray starts 0.2 below the collider's top and is 0.7 long, so an upright body
        // needs 0.5 free above it. With the top at 1.8 it runs from 1.6 to 2.3.
        const engine::Vec3 from = engine::Vec3{b.center.x, b.max().y, b.center.z} - up * 0.2f;
        if (DebugLog) engine::debug::drawRay(from, up * 0.7f, engine::Color::red(), 10.0f);
        if (engine::physics().raycast(from, up, 0.7f, advancedSettings.GroundLayerMask)) return false;
    }
    return animState == AnimState::Move || animState == AnimState::Jump || animState == AnimState::WallClimb ||
           animState == AnimState::GetInOutVehicle;
}

void AnimationController::HandleAirborneVelocities() {
    engine::Rigidbody* rb = rbody.get();
    // Overrides the gravity AnimOnGroundCheck may have switched on earlier in the step, which
    // would drag down a rope flight or a climb.
    const bool gravity = !ropeIsActive && animState != AnimState::WallClimb;
    if (rb) rb->setUseGravity(gravity);
    if (useGravityMults) {
        gravityMultiplier = animState == AnimState::Move ? fallGravityMultiplier : jumpGravityMultiplier;
    } else {
        // The share of the gap to the wanted speed closed in this step: an airControl of 2 and a
        // frame of 0.02 close 4 percent. The clamp keeps a long frame from overshooting.
        const float share = mathf::clamp(frameTime() * airControl, 0.0f, 1.0f);
        velocity.x = mathf::lerp(velocity.x, input.camMove.x * airSpeed, share);
        velocity.z = mathf::lerp(velocity.z, input.camMove.z * airSpeed, share);
    }
    if (gravity && rb) {
        const engine::Vec3 g = engine::physics().gravity();
        // The engine already applies gravity once, so just the difference is added. With a
        // multiplier of 2 the force adds one more g, for 2 g in total; with 1 it adds nothing.
        rb->addForce((g * gravityMultiplier - g) * rb->mass());
    }
    if (!isPlayer) return;
    if (rb) {
        velocity += rb->rotation() * engine::Vec3::forward() * 0.1f;
        const float fall = rb->velocity().y;
        // A fast enough fall turns the jump into Move, which selects fallGravityMultiplier from
        // the next step and lets the ground pull the body again.
        if (fall < -jumpToFallSpeed && animState == AnimState::Jump) animState = AnimState::Move;
        SetGliding(fall < -fallToGlideSpeed && EnoughHeightForGlide());
    }
    if (velocity.y < -MaxFallSpeed) velocity.y = -MaxFallSpeed;
}

// A running glide skips the height test, so coming close to the ground does not end it; a slower
// fall or the landing does.
bool AnimationController::EnoughHeightForGlide() const {
    if (_gliding) return true;
    std::array<engine::RaycastHit, kGlideHits> hits;
    const int n = engine::physics().raycastInto(
        std::span<engine::RaycastHit>(hits), transform().position() + engine::Vec3::up() * 0.1f, engine::Vec3::down(),
        MinHeightForGlide, advancedSettings.GroundLayerMask, engine::TriggerPolicy::Collide);
    for (int i = 0; i < n; ++i) {
        const engine::Collider* c = hits[static_cast<std::size_t>(i)].collider.get();
        // Triggers are reported by the cast but are not ground, so they don't prevent a glide.
        if (c && !c->isTrigger()) return false;
    }
    return true;
}

void AnimationController::SetGliding(bool flag) {
    // The camera is asked for only when the glide starts or ends: it is
    // switched off on every grounded step, and without a camera manager in
    // the scene the look-up searches the whole scene.
    if (flag && !_gliding) {
        if (Game::CameraManager* camera = Game::CameraManager::Instance())
            camera->SetMode(Game::CameraManager::Type::Fly, false);
        flyCameraEnabled = true;
        _gliding = true;
    }
    // Runs on every gliding step and replaces the horizontal velocity. Facing +z with an air speed
    // of 10, a fast speed of 5 and a full forward input of 1, z becomes 15.
    if (flag) {
        engine::Vec3 facing = transform().forward();
        facing.y = 0.0f;
        facing = facing.normalized();
        velocity.x = facing.x * superheroAirSpeed + input.camMove.x * superheroFastAirSpeed;
        velocity.z = facing.z * superheroAirSpeed + input.camMove.z * superheroFastAirSpeed;
    } else if (_gliding) {
        if (Game::CameraManager* camera = Game::CameraManager::Instance()) camera->ResetCameraMode();
        flyCameraEnabled = false;
        _gliding = false;
    }
}

}  // namespace Game::Character::CharacterController
