/*
 * Splits the orbit camera over three callbacks. FixedStepUpdate filters the hero's position,
 * resolves collision and moves targetPos; GameUpdate puts targetPos straight on the filtered
 * position when nothing eases it; PostUpdate applies input and automatic turns to rotX and rotY
 * and then writes the camera's transform. With valid look input, RotateCamera reads both angles
 * back from the camera's forward, so a turn made directly on the view by UpdateAutoReset or
 * UpdateAutoAim carries into the next frame.
 */
#include "camera/modes/ThirdPersonCameraMode.hpp"

#include <algorithm>
#include <cmath>

#include "camera/collision/CameraCollision.hpp"
#include "camera/config/ThirdPersonConfig.hpp"
#include "camera/framework/Interpolation.hpp"
#include "camera/framework/Math.hpp"
#include "camera/framework/RingPrimitive.hpp"
#include "camera/input/InputManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "camera/modes/DeadZone.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/SmoothDamp.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "player/aiming/TargetManager.hpp"
#include "ui/CameraSensitivitySlider.hpp"

ENGINE_REGISTER_TYPE(Game::ThirdPersonCameraMode, "Game.ThirdPersonCameraMode", Game::CameraMode) {}

namespace Game {

using Character::Input::InputType;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kRadToDeg = 57.29578f;
// Movement per frame beyond this does not count as speed (a teleport).
constexpr float kMaxFollowStep = 5.0f;
}  // namespace

// Virtual so that a derived mode can run the same algorithm on another configuration component;
// Init stores the result in config.
Config* ThirdPersonCameraMode::FindConfig() const { return get<ThirdPersonConfig>(); }

// Needs a non-null config, which the three update callbacks check before they reach any caller.
float ThirdPersonCameraMode::param(std::string_view key) const { return config->GetFloat(key); }

void ThirdPersonCameraMode::remapReferences(const engine::CloneMap& map) {
    CameraMode::remapReferences(map);
    // The reference is declared in this class, so it has to be remapped here beside the base's
    // own.
    debugRing = map.map(debugRing);
}

void ThirdPersonCameraMode::Init() {
    CameraMode::Init();
    const Vec3 hero = targetPosition();
    if (LerpFromLastPos) targetPos = hero;
    lookAtPoint(cameraTarget);
    config = engine::Ref<Config>(FindConfig());
    lastTargetPos = hero;
    targetVelocity = 0.0f;
    // The ring is kept across repeated Init calls, so at most one is created while the reference
    // holds.
    if (dbgRing && !debugRing) {
        debugRing =
            engine::Ref<engine::GameObject>(RingPrimitive::Create(3.0f, 3.0f, 0.1f, 50, {1.0f, 0.0f, 0.0f, 1.0f}));
        debugRing->setActive(true);
    }
    if (targetFilter.numSamples != 10 || targetFilter.weightCoef != 1.0f) targetFilter = {10, 1.0f};
    targetFilter.Reset(hero);
    resetTimeout = 0.0f;
}

void ThirdPersonCameraMode::OnActivate() {
    if (Config* configuration = config.get()) configuration->SetCameraMode(DefaultConfiguration);
    targetVelocity = 0.0f;
    activateTimeout = 1.0f;
}

void ThirdPersonCameraMode::GameUpdate() {
    CameraMode::GameUpdate();
    if (!config) return;
    if (param("Spring") <= 0.0f && config->GetVector2("DeadZone").sqrMagnitude() <= engine::kSmallestFloat)
        targetPos = targetFilter.GetValue();
    UpdateTargetDummy();
}

Vec3 ThirdPersonCameraMode::GetOffsetPos() const {
    const Config* configuration = config.get();
    const MultiCamera* camera = ViewCamera.get();
    if (!configuration || !camera || !configuration->IsVector3("TargetOffset")) return {};
    const Vec3 offset = configuration->GetVector3("TargetOffset");
    const engine::Transform& t = camera->transform();
    return Math::VectorXZ(t.forward()) * offset.z + Math::VectorXZ(t.right()) * offset.x + Vec3::up() * offset.y;
}

void ThirdPersonCameraMode::FixedStepUpdate() {
    if (!config || !ViewCamera) return;
    // The sample goes in before FollowTarget reads the filter. UpdateCollision runs in between and
    // so tests from targetPos as it was before this step's move.
    targetFilter.AddSample(targetPosition());
    UpdateCollision();
    FollowTarget();
}

void ThirdPersonCameraMode::UpdateCollision() {
    const float distance = param("Distance");
    const Vec3 forward = ViewCamera->transform().forward();
    CameraCollision* service = collision.get();
    if (service) {
        service->ProcessCollision(collisionTargetDist, collisionDistance, targetPos + GetOffsetPos(),
                                  GetTargetHeadPos(), forward, distance);
    } else {
        // Without a collision component the view counts as unobstructed: full distance and nothing
        // hidden.
        collisionTargetDist = 1.0f;
        collisionDistance = distance;
    }
    // The visible share may not exceed the share of the distance that is free. With Distance 4 and
    // 1 unit free it is capped at 0.25. The first test avoids dividing by zero.
    if (distance > 0.0f && collisionTargetDist > collisionDistance / distance)
        collisionTargetDist = collisionDistance / distance;
    const float clip = service ? service->GetClipSpeed() : 0.05f;
    const float back = service ? service->GetReturnSpeed() : 0.4f;
    // Moving in and moving out use different rates, chosen by whether the free distance is shorter
    // than the current one.
    targetDistance =
        Interpolation::Lerp(targetDistance, collisionDistance, collisionDistance < targetDistance ? clip : back);
    const float targetClip = service ? service->GetTargetClipSpeed() : 0.1f;
    const float targetBack = service ? service->GetReturnTargetSpeed() : 0.1f;
    const float smoothing = collisionTargetDist < currCollisionTargetDist ? targetClip : targetBack;
    // collisionTargetVelocity carries the damping speed from step to step, so it must persist
    // between calls.
    currCollisionTargetDist = engine::smoothDamp(currCollisionTargetDist, collisionTargetDist, collisionTargetVelocity,
                                                 smoothing, deltaTime());
}

void ThirdPersonCameraMode::FollowTarget() {
    FollowThroughDeadZone(targetPos, springVelocity, targetFilter.GetValue(), config->GetVector2("DeadZone"),
                          param("Spring"), deltaTime(), ViewCamera->transform(), dbgRing ? debugRing.get() : nullptr);
}

void ThirdPersonCameraMode::PostUpdate() {
    const Character::Input::InputManager* hub = InputManager.get();
    // UpdateFollow and UpdateAutoAim use the input manager unchecked and rely on this test.
    if (disableInput || !hub || !config || !ViewCamera) return;
    if (hub->GetInput(InputType::Reset, false)) activateTimeout = 0.1f;
    ViewCamera->SetFieldOfView(param("FOV"));
    const Character::Input::Input& rotate = hub->GetInput(InputType::Rotate);
    // When this is skipped, the angles and rotationInputTimeout keep their last values.
    if (rotate.Valid) RotateCamera(hub->GetInput(InputType::Rotate, Vec2{}));
    // Goes before UpdateYRotation, which needs the targetVelocity measured here. UpdateDistance
    // likewise sets cameraTarget before UpdateDir places the camera, and UpdateAutoAim then bends
    // the finished view.
    UpdateFollow();
    UpdateDistance();
    UpdateYRotation();
    UpdateDir();
    UpdateAutoAim();
}

void ThirdPersonCameraMode::RotateCamera(Vec2 input) {
    rotationInput = input.sqrMagnitude() > engine::kSmallestFloat;
    // Counts the seconds since the last look input; the automatic turns use it to wait or fade in.
    rotationInputTimeout += deltaTime();
    if (rotationInput) {
        rotationInputTimeout = 0.0f;
        hasRotated = true;
    }
    Math::ToSpherical(ViewCamera->transform().forward(), rotX, rotY);
    const float sensitivity = CameraSensitivitySlider::sensitivityValue;
    rotY += input.y * param("RotationSpeedY") * sensitivity;
    rotX += input.x * param("RotationSpeedX") * sensitivity;
    // The limits are in degrees and positive downwards, while rotY is in radians and positive
    // upwards. A rotY of -0.35 is a pitch of about 20; with RotationYMax 15 it is set back to
    // about -0.262.
    const float pitch = -rotY * kRadToDeg;
    const float maxPitch = param("RotationYMax"), minPitch = param("RotationYMin");
    if (pitch > maxPitch) rotY = -maxPitch / kRadToDeg;
    else if (pitch < minPitch) rotY = -minPitch / kRadToDeg;
}

void ThirdPersonCameraMode::UpdateFollow() {
    const float dt = deltaTime();
    const Vec3 moved{targetPos.x - lastTargetPos.x, 0.0f, targetPos.z - lastTargetPos.z};
    // A jump of 20 units in 0.02 s counts as 5, giving 250 units per second and not 1000.
    targetVelocity = dt > engine::kSmallestFloat ? std::min(moved.magnitude(), kMaxFollowStep) / dt : 0.0f;
    const Character::Input::InputManager* hub = InputManager.get();
    if (!hub->GetInput(InputType::Move).Valid) return;
    Vec2 move = hub->GetInput(InputType::Move, Vec2{});
    const float length = move.magnitude();
    move = length > 0.00001f ? move / length : Vec2{};
    // The sine is the sideways share of the move: 0 for straight ahead (0, 1), 1 for (1, 0) and
    // 0.6 for (0.6, 0.8). The clamped timeout fades the turn in over the first second after look
    // input.
    rotX += engine::mathf::clamp01(rotationInputTimeout) * targetVelocity * param("FollowCoef") *
            std::sin(std::atan2(move.x, move.y)) * dt * 0.2f;
}

void ThirdPersonCameraMode::UpdateDistance() {
    const float hidden = engine::mathf::clamp01(1.0f - currCollisionTargetDist);
    const Vec3 look = targetPos + GetOffsetPos();
    // The look point slides towards the head as the target gets hidden: a visible share of 0.25
    // moves it three quarters of the way.
    cameraTarget = look + (GetTargetHeadPos() - look) * hidden;
}

void ThirdPersonCameraMode::UpdateYRotation() {
    if (rotationInput || !(targetVelocity > 0.1f)) return;
    const float pitch = -rotY * kRadToDeg;
    // At speed 5 with AutoYRotation 0.5 and 0.02 s the weight is 0.05, so a pitch of 30 with a
    // default of 10 becomes 29. Recent look input weakens it further.
    const float weight =
        engine::mathf::clamp01(engine::mathf::clamp01(rotationInputTimeout) *
                               engine::mathf::clamp01(targetVelocity * param("AutoYRotation") * deltaTime()));
    rotY = -(pitch + (param("DefaultYRotation") - pitch) * weight) / kRadToDeg;
}

void ThirdPersonCameraMode::UpdateDir() {
    activateTimeout -= deltaTime();
    if (activateTimeout > 0.0f) {
        rotY = -param("DefaultYRotation") / kRadToDeg;
        const Vec3 heading = targetForward();
        rotX = std::atan2(heading.x, heading.z);
    }
    Vec3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    // Changes only dir, not rotX or rotY, and has to run before dir is given to the camera.
    UpdateAutoReset(dir);
    engine::Transform& camera = ViewCamera->transform();
    if (dir.sqrMagnitude() > 0.0f) camera.setForward(dir);
    camera.setPosition(cameraTarget - camera.forward() * targetDistance);
    lastTargetPos = targetPos;
}

void ThirdPersonCameraMode::UpdateAutoReset(Vec3& dir) {
    if (!AutoReset) return;
    const float dt = deltaTime();
    resetTimeout -= dt;
    if (rotationInputTimeout < 0.1f) resetTimeout = AutoResetTimeout;
    // Without a look input since the last completed return there is nothing to undo. The flag
    // clears once yaw and elevation are both within 0.1 radians of the goal.
    if (!(resetTimeout < 0.0f) || !hasRotated) return;
    const Vec3 heading = targetForward();
    const float goalYaw = std::atan2(heading.x, heading.z);
    const float goalElevation = -param("DefaultYRotation") / kRadToDeg;
    if (std::fabs(goalYaw - rotX) < 0.1f && std::fabs(goalElevation - rotY) < 0.1f) hasRotated = false;
    Vec3 goal;
    Math::ToCartesian(goalYaw, goalElevation, goal);
    // Takes a share of the turn still left: at 0.02 s and AutoResetSpeed 1 that is 0.2 per frame,
    // so the return slows near the goal.
    const engine::Quat turn =
        engine::slerp(engine::Quat::identity(), engine::Quat::fromToRotation(dir, goal), dt * AutoResetSpeed * 10.0f);
    dir = turn * dir;
}

void ThirdPersonCameraMode::UpdateAutoAim() {
    using Character::CharacterController::TargetManager;
    const TargetManager* aiming = TargetManager::Instance();
    if (!aiming || !aiming->UseAutoAim) return;
    const engine::Transform* aimTarget = aiming->AutoAimTarget.get();
    if (aimTarget && !aimTarget->gameObject().activeInHierarchy()) return;
    const bool aimHeld = InputManager->GetInput(InputType::Aim, false);
    // Once the pull has run its full duration it stays off until Aim is released or the target is
    // gone. That frame only re-arms it; a new pull can start on the next.
    if (currentAutoAimPerformed) {
        if (aimHeld && aimTarget) return;
        currentAutoAimPerformed = false;
        currentAutoAimDuration = 0.0f;
        return;
    }
    if (!aimHeld || !aimTarget) return;
    engine::Transform& camera = ViewCamera->transform();
    const float dt = deltaTime();
    const Vec3 forward = camera.forward();
    const Vec3 toTarget = aimTarget->position() + aiming->TargetLocalOffset() - camera.position();
    const Vec3 eased = forward + (toTarget - forward) * engine::mathf::clamp01(AutoAimSensitivity * dt);
    // A near-zero vector has no direction, so the view is left alone.
    if (eased.sqrMagnitude() > 1e-10f) camera.setForward(eased);
    currentAutoAimDuration += dt;
    if (currentAutoAimDuration >= AutoAimDuration) currentAutoAimPerformed = true;
}

}  // namespace Game
