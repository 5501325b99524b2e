/*
 * Follows a flying target in separate callbacks that share state. GameUpdate derives velocity from
 * how far targetPos has moved since lastTargetPos, FixedStepUpdate filters the target position,
 * resolves the distance and moves targetPos, and PostUpdate turns the angles, cameraTarget and
 * targetDistance into the camera's transform. UpdateDir ends by storing lastTargetPos, the start
 * of the next velocity measurement. The callbacks check config, and ViewCamera where it is needed,
 * so the helpers they call use both unchecked.
 */
#include "camera/modes/FlyCameraMode.hpp"

#include <algorithm>
#include <cmath>

#include "camera/config/FlyConfig.hpp"
#include "camera/framework/Math.hpp"
#include "camera/input/Controls.hpp"
#include "camera/input/InputManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "camera/modes/DeadZone.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(Game::FlyCameraMode, "Game.FlyCameraMode", Game::ChaseCameraMode) {}

namespace Game {

using Character::Input::InputType;
using engine::Vec3;

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kKmhPerMs = 3.6f;
}  // namespace

void FlyCameraMode::Init() {
    CameraMode::Init();
    const Vec3 hero = targetPosition();
    if (LerpFromLastPos) targetPos = hero;
    lookAtPoint(cameraTarget);
    FlyConfig* flyConfig = get<FlyConfig>();
    config = engine::Ref<Config>(flyConfig);
    // The mode's object is still inactive here, so the configuration has not
    // woken yet; after its first load this only resets it to the loaded values.
    if (flyConfig) flyConfig->LoadDefault();
    lastTargetPos = hero;
    targetVelocity = {};
    CreateDebugRing();
    // A filter is rebuilt only when its settings differ; one that already matches is kept and just
    // restarted below.
    for (Character::Input::PositionFilter* filter : {&targetFilter, &velocityFilter})
        if (filter->numSamples != kFilterSamples || filter->weightCoef != kFilterCoef)
            *filter = {kFilterSamples, kFilterCoef};
    targetFilter.Reset(hero);
    velocityFilter.Reset({});
    resetTimeout = 0.0f;
}

void FlyCameraMode::OnActivate() {
    if (Config* configuration = config.get()) configuration->SetCameraMode(DefaultConfiguration);
    // UpdateDir counts this down and, while it is positive, overrides yaw and pitch with the
    // target's heading and the flight path.
    activateTimeout = 1.0f;
    targetVelocity = {};
}

Vec3 FlyCameraMode::GetOffsetPos() const {
    const Config* configuration = config.get();
    const MultiCamera* camera = ViewCamera.get();
    if (!configuration || !camera || !configuration->IsVector3("TargetOffset")) return {};
    const Vec3 o = configuration->GetVector3("TargetOffset");
    const engine::Transform& t = camera->transform();
    // Forward and right are flattened first, so pitching the camera does not lift or sink the
    // offset.
    return Math::VectorXZ(t.forward()) * o.z + Math::VectorXZ(t.right()) * o.x + Vec3::up() * o.y;
}

float FlyCameraMode::flightPitch() const {
    float yaw = 0.0f, pitch = 0.0f;
    Math::ToSpherical(velocityFilter.GetValue(), yaw, pitch);
    return pitch;
}

void FlyCameraMode::GameUpdate() {
    CameraMode::GameUpdate();
    if (!config) return;
    // With neither spring nor dead zone there is nothing to ease, so the point sits on the
    // unfiltered target.
    if (config->GetFloat("Spring") <= 0.0f && config->GetVector2("DeadZone").sqrMagnitude() <= engine::kSmallestFloat)
        targetPos = targetPosition();
    UpdateTargetDummy();
    const float dt = deltaTime();
    // A zero time step would divide by zero, so the last velocity stays. Moving 0.5 units in 0.02
    // s gives 25 units per second.
    if (dt > 0.0f) {
        targetVelocity = (targetPos - lastTargetPos) / dt;
        velocityFilter.AddSample(targetVelocity);
    }
}

void FlyCameraMode::FixedStepUpdate() {
    if (!config || !ViewCamera) return;
    targetFilter.AddSample(targetPosition());
    UpdateCollision();
    FollowTarget();
}

void FlyCameraMode::UpdateCollision() {
    // The speed pull-back is the one the last frame left.
    const float wanted = config->GetFloat("Distance") + rollbackDistance;
    CollideTowards(wanted);
}

void FlyCameraMode::FollowTarget() {
    FollowThroughDeadZone(targetPos, springVelocity, targetFilter.GetValue(), config->GetVector2("DeadZone"),
                          config->GetFloat("Spring"), deltaTime(), ViewCamera->transform(),
                          dbgRing ? debugRing.get() : nullptr);
}

void FlyCameraMode::PostUpdate() {
    if (!config || !ViewCamera) return;
    const Character::Input::InputManager* hub = InputManager.get();
    if (hub && hub->GetInput(InputType::Reset, false)) activateTimeout = 0.1f;
    UpdateFOV();
    RotateCamera();
    UpdateDistance();
    // Has to come last, because it places the camera from the angles, cameraTarget and
    // targetDistance as they stand by then.
    UpdateDir();
}

void FlyCameraMode::UpdateFOV() { ViewCamera->SetFieldOfView(config->GetFloat("FOV")); }

void FlyCameraMode::UpdateAutoReset() {
    if (!config->GetBool("AutoReset")) return;
    const float dt = deltaTime();
    resetTimeout -= dt;
    if (rotationInputTimeout < 0.1f) resetTimeout = config->GetFloat("AutoResetTimeout");
    if (resetTimeout > 0.0f) {
        autoCameraVelocityTurn = false;
        return;
    }
    resetTimeout = 0.0f;
    const float speed = targetVelocity.magnitude() * kKmhPerMs;
    const float turnSpeed = config->GetFloat("WhenRotateSpeed");
    const float minSpeed = config->GetFloat("AutoTurnMinSpeed");
    const float maxSpeed = config->GetFloat("AutoTurnMaxSpeed");
    // Below the turning speed the yaw goal is the current yaw, so only the pitch still eases,
    // towards the flight path.
    float goalYaw = rotX;
    // Turning starts above WhenRotateSpeed and, once started, holds down to a tenth of it, so
    // speeds near the threshold do not toggle it. With 20, it starts above 20 and ends at 2.
    if (speed > turnSpeed || (autoCameraVelocityTurn && speed > turnSpeed * 0.1f)) {
        const Vec3 velocity = velocityFilter.GetValue();
        goalYaw = std::atan2(velocity.x, velocity.z);
        autoCameraVelocityTurn = true;
    } else {
        autoRotSpeed = minSpeed;
        autoCameraVelocityTurn = false;
    }
    Vec3 goal, current;
    Math::ToCartesian(goalYaw, flightPitch(), goal);
    Math::ToCartesian(rotX, rotY, current);
    const float remaining = engine::angle(current, goal);
    autoRotSpeed = std::min(autoRotSpeed + config->GetFloat("AutoTurnAcceleration") * dt, maxSpeed);
    // The lower bound shrinks with the angle left, so the minimum speed is not forced on the last
    // small turn.
    autoRotSpeed = engine::mathf::clamp(autoRotSpeed, std::min(minSpeed, remaining), maxSpeed);
    const float step = autoRotSpeed * dt;
    if (remaining > 0.0f) {
        // The share is capped at 1 so the turn cannot overshoot: a step of 3 with 12 remaining
        // covers a quarter.
        const Vec3 turned = engine::slerp(current, goal, std::min(1.0f, step / remaining));
        Math::ToSpherical(turned, rotX, rotY);
    }
    if (step < engine::kSmallestFloat) autoRotSpeed = minSpeed;
}

void FlyCameraMode::UpdateDir() {
    activateTimeout -= deltaTime();
    if (activateTimeout > 0.0f) {
        rotY = flightPitch();
        const Vec3 heading = targetForward();
        rotX = std::atan2(heading.x, heading.z);
    }
    UpdateAutoReset();
    Vec3 forward;
    Math::ToCartesian(rotX, rotY, forward);
    engine::Transform& camera = ViewCamera->transform();
    camera.setForward(forward);
    const float distance = config->GetFloat("Distance");
    // Speed adds at most one more Distance. With Distance 6, SpeedRollback 0.01 and speed 50 the
    // extra is 3. UpdateCollision adds it in the next fixed step.
    rollbackDistance =
        distance * engine::mathf::clamp01(config->GetFloat("SpeedRollback") * velocityFilter.GetValue().magnitude());
    camera.setPosition(cameraTarget - camera.forward() * targetDistance);
    lastTargetPos = targetPos;
}

}  // namespace Game
