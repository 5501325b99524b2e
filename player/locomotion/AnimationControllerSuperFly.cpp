// The locomotion driver's super flight: the switch that starts and stops it,
// the flight's turn and velocity, the swap of the flight buttons, and the
// slide along static objects the body presses against.
#include <cmath>
#include <limits>

#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "player/body/Player.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/sensors/SurfaceSensor.hpp"

namespace Game::Character::CharacterController {

using Enums::AnimState;

// Compares the player's flying flag with IsSuperFlying and acts only where they differ, so each
// start or stop runs once per change. With UseSuperFly off it returns first, and neither switch
// runs from here. A glide is ended before the flight starts.
void AnimationController::ManageSuperFlying() {
    if (!UseSuperFly) return;
    const Game::Player* p = player.get();
    if (!p) return;
    if (p->IsFlying() && _gliding) SetGliding(false);
    if (p->IsFlying() && !IsSuperFlying) StartSuperFlying();
    else if (!p->IsFlying() && IsSuperFlying) StopSuperFlying();
}

void AnimationController::StartSuperFlying() {
    if (engine::Rigidbody* rb = rbody.get()) rb->setDrag(1.0f);
    if (Game::Player* p = player.get()) {
        // These act as counted holds: StopSuperFlying releases one only while the count is above
        // zero. A setting changed during a flight would leave the take and the release unpaired.
        if (RDCollInvulOnFly) p->SetRDCollInvul(true);
        if (RDExpInvulOnFly) p->SetRDExpInvul(true);
    }
    FlyInputsCDstart = SwitchButtonsState(FlyInputs, FlyInputsCDstart, FlyInputsCD);
    IsSuperFlying = true;
    StartSuperFlyEvent.raise();
}

void AnimationController::StopSuperFlying() {
    if (engine::Rigidbody* rb = rbody.get()) rb->setDrag(defaultDrag);
    ResetCollisionNormal();
    if (Game::Player* p = player.get()) {
        // The holds never go below zero: releasing one that was not taken changes nothing.
        if (RDCollInvulOnFly && p->RDCollInvulCount() > 0) p->SetRDCollInvul(false);
        if (RDExpInvulOnFly && p->RDExpInvulCount() > 0) p->SetRDExpInvul(false);
    }
    FlyInputsCDstart = SwitchButtonsState(FlyInputs, FlyInputsCDstart, FlyInputsCD);
    IsSuperFlying = false;
    // Raised after IsSuperFlying is cleared but before the body is set upright, so a listener
    // still finds the flight's tilt on the transform.
    StopSuperFlyEvent.raise();
    engine::Transform& t = transform();
    // Only the heading is kept. The rotation is then copied to the rigidbody, so that the physics
    // body and the transform agree.
    t.setEulerAngles({0.0f, t.eulerAngles().y, 0.0f});
    if (engine::Rigidbody* rb = rbody.get()) rb->setRotation(t.rotation());
    SetCapsuleToVertical();
}

// Flips each button and returns the time the next cooldown counts from. During the cooldown it
// flips nothing and returns the old start, so refused calls do not prolong the wait. With start 10
// and cooldown 2, a call at 11 returns 10, and a call at 12 flips and returns 12.
float AnimationController::SwitchButtonsState(std::vector<engine::Ref<engine::GameObject>>& buttons, float startTime,
                                              float cooldown) {
    const float now = engine::Engine::current().time().now();
    if (now < startTime + cooldown) return startTime;
    for (engine::Ref<engine::GameObject>& button : buttons)
        if (engine::GameObject* o = button.get()) o->setActive(!o->activeSelf());
    return now;
}

// The first button stands for the whole list: if it is missing or already active, nothing is
// reset. Otherwise, once the cooldown is over, all present buttons are switched on rather than
// flipped.
void AnimationController::AutoResetButtonsState(std::vector<engine::Ref<engine::GameObject>>& buttons, float startTime,
                                                float cooldown) {
    if (buttons.empty()) return;
    const engine::GameObject* first = buttons.front().get();
    if (!first || first->activeSelf()) return;
    if (engine::Engine::current().time().now() < startTime + cooldown) return;
    for (engine::Ref<engine::GameObject>& button : buttons)
        if (engine::GameObject* o = button.get()) o->setActive(true);
}

void AnimationController::SuperFlyMovement(engine::Vec3 d) {
    engine::Rigidbody* rb = rbody.get();
    if (!rb) return;
    engine::Transform& t = transform();
    const float dt = frameTime();
    rb->setUseGravity(false);

    // The squared length is compared, so a normal shorter than 0.00001 counts as no wall.
    flyNearWalls = collisionNormal.sqrMagnitude() >= 1e-10f;
    // A one-shot request: this step is handled as near a wall even without a normal, and the flag
    // clears itself.
    if (resetNearWalls) {
        flyNearWalls = true;
        resetNearWalls = false;
    }

    const engine::Transform* cam = cameraTransform.get();
    engine::Vec3 c = cam ? cam->forward() : t.forward();
    const engine::Vec3 camRight = cam ? cam->right() : t.right();
    const bool stick = std::fabs(input.inputMove.y) >= 0.1f || std::fabs(input.inputMove.x) >= 0.1f;

    engine::Quat yawStep = engine::Quat::identity();
    engine::Quat pitchStep = engine::Quat::identity();
    // Sprinting takes only a pitch step from d, other movement or aiming only a yaw step. With
    // smoothing, a d of (0, 1, 1) gives 45 degrees, which a 0.02 s step cuts to 9.
    if (input.sprint) {
        float a = std::atan2(d.y, d.z) * engine::kRad2Deg;
        if (input.smoothAimRotation) a *= 10.0f * dt;
        pitchStep = engine::Quat::angleAxis(-a, engine::Vec3::right());
    } else if (stick || input.AttackState.Aim) {
        float b = std::atan2(d.x, d.z) * engine::kRad2Deg;
        if (input.smoothAimRotation) b *= 10.0f * dt;
        yawStep = engine::Quat::angleAxis(b, engine::Vec3::up());
    }
    const engine::Vec3 euler = (t.rotation() * yawStep * pitchStep).eulerAngles();
    float pitch = euler.x;
    const float yaw = euler.y;

    const Game::SurfaceSensor* sensor = SurfaceSensor.get();
    const bool inWater = sensor && sensor->InWater();
    const bool nearGround = AnimOnGround || (sensor && (sensor->AboveWater() || inWater));
    if (nearGround) {
        pitch = std::min(pitch, MaxAngleNearTheGround);
        // No diving into the ground or the water.
        if (c.y < 0.0f && input.inputMove.y > 0.0f) c.y = 0.0f;
    }
    if (inWater) {
        engine::Vec3 at = rb->position();
        // Closes a share of the height gap each step, 4% at 0.02 s. The clamp stops a long step
        // from overshooting the surface.
        at.y = engine::mathf::lerp(at.y, sensor->CurrWaterSurfaceHeight(), engine::mathf::clamp(2.0f * dt, 0.0f, 1.0f));
        rb->setPosition(at);
    }

    // Only the sprint branch below uses this rotation; slower flight builds its own from the yaw.
    engine::Quat targetRotation;
    if (flyNearWalls) {
        turnAnimMult = -1;
        const engine::Vec3 n = collisionNormal;
        const float along = engine::dot(c, n);
        if (along < 0.0f && input.inputMove.y > 0.0f) {
            // Slide along the face instead of pushing into it.
            const float nn = n.sqrMagnitude();
            // Removes the part of c that points into the wall. Dividing by the squared length
            // means n need not be a unit vector: c (0.6, 0, 0.8) with n (0, 0, -2) gives (0.6, 0,
            // 0), then (1, 0, 0) once normalized, so the slide keeps full speed.
            if (nn >= std::numeric_limits<float>::denorm_min()) c = c - n * (along / nn);
            c = c.normalized();
        }
        targetRotation = t.rotation();
    } else {
        turnAnimMult = 1;
        targetRotation = engine::Quat::fromEuler(pitch, yaw, 0.0f);
    }

    float speed = 0.0f;
    float strafeSpeed = 0.0f;
    if (input.sprint) {
        speed = SuperFlySprintSpeed;
        t.setRotation(targetRotation);
        SetCapsuleToHorizontal();
    } else {
        speed = input.inputMove.y >= 0.0f ? SuperFlySpeed : SuperFlyBackwardsSpeed;
        strafeSpeed = SuperFlyStrafeSpeed;
        // Without sprint the body eases back to upright, because the target holds the yaw alone.
        // Sprint sets its rotation at once.
        t.setRotation(engine::slerp(t.rotation(), engine::Quat::fromEuler(0.0f, yaw, 0.0f), dt * FlyRotationLerpMult));
        SetCapsuleToVertical();
    }
    rb->setRotation(t.rotation());

    if (!stick) return;  // no stick: the drag slows the body to a hover
    // Near the ground a sprint follows c, whose downward part was cut above for a forward stick.
    // Elsewhere it follows the body's own forward, which the pitch step has tilted.
    if (input.sprint) rb->setVelocity((nearGround ? c : t.forward()) * (speed * forwardAmount));
    else rb->setVelocity(c * (speed * forwardAmount) + camRight * (strafeSpeed * strafeAmount));
}

// True only for the two object layers named here; a contact whose object is gone counts as not
// static.
bool AnimationController::onStaticLayer(const engine::Contact& contact) const {
    const engine::GameObject* other = contact.gameObject.get();
    if (!other) return false;
    return other->layer() == ComplexObjectsLH || other->layer() == SimpleObjectsLH;
}

}  // namespace Game::Character::CharacterController
