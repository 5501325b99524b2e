/*
 * Computes the vehicle view in FixedStepUpdate and shows it in PostUpdate. Each fixed step
 * measures velocity, moves the followed point, settles angles and distance, and feeds the
 * resulting position and direction to two filters. PostUpdate only reads those filters, so the
 * displayed camera is a smoothed version of the computed one. rotX and rotY hold the unsmoothed
 * view.
 */
#include "camera/modes/VehicleCameraMode.hpp"

#include <algorithm>
#include <cmath>

#include "camera/config/CarConfig.hpp"
#include "camera/framework/Math.hpp"
#include "camera/input/Controls.hpp"
#include "camera/input/InputManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "camera/modes/DeadZone.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/SmoothDamp.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(Game::VehicleCameraMode, "Game.VehicleCameraMode", Game::ChaseCameraMode) {}

namespace Game {

using Character::Input::InputType;
using engine::Vec3;

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kKmhPerMs = 3.6f;
}  // namespace

void VehicleCameraMode::Init() {
    CameraMode::Init();
    const Vec3 vehicle = targetPosition();
    if (LerpFromLastPos) targetPos = vehicle;
    lookAtPoint(cameraTarget);
    config = engine::Ref<Config>(get<CarConfig>());
    lastTargetPos = vehicle;
    targetVelocity = {};
    CreateDebugRing();
    for (Character::Input::PositionFilter* filter :
         {&camPositionFilter, &camDirectionFilter, &targetFilter, &velocityFilter})
        if (filter->numSamples != filterCount || filter->weightCoef != filterCoef) *filter = {filterCount, filterCoef};
    // Starting these filters at the camera's present pose lets the view glide over from there.
    // Without a camera they are not restarted.
    if (const MultiCamera* camera = ViewCamera.get()) {
        camPositionFilter.Reset(camera->transform().position());
        camDirectionFilter.Reset(camera->transform().forward());
    }
    targetFilter.Reset(vehicle);
    velocityFilter.Reset({});
    resetTimeout = 0.0f;
}

void VehicleCameraMode::OnActivate() {
    if (Config* configuration = config.get()) configuration->SetCameraMode(DefaultConfiguration);
    activateTimeout = 1.0f;
    targetVelocity = {};
}

Vec3 VehicleCameraMode::GetOffsetPos() const {
    const Config* configuration = config.get();
    const engine::Transform* vehicle = target.get();
    if (!configuration || !vehicle || !configuration->IsVector3("TargetOffset")) return {};
    const Vec3 o = configuration->GetVector3("TargetOffset");
    // Height runs along the vehicle's own up, so the look point leans with the vehicle, while
    // forward and right are flattened first.
    return Math::VectorXZ(vehicle->forward()) * o.z + Math::VectorXZ(vehicle->right()) * o.x + vehicle->up() * o.y;
}

void VehicleCameraMode::FixedStepUpdate() {
    if (!config || !ViewCamera) return;
    // Has to precede FollowTarget, which overwrites the lastTargetPos that the velocity is
    // measured from.
    UpdateTargetVelocity();
    FollowTarget();
    RotateCamera();
    UpdateCollision();
    UpdateDistance();
    UpdateAutoReset();
    // Goes last so that the samples it adds use this step's angles, cameraTarget and
    // targetDistance.
    UpdateDir();
}

void VehicleCameraMode::UpdateTargetVelocity() {
    const Vec3 vehicle = targetPosition();
    targetFilter.AddSample(vehicle);
    const float dt = deltaTime();
    if (dt > 0.0f) {
        const Vec3 moved = vehicle - lastTargetPos;
        // Height is dropped, so bumps and drops do not count as speed. A move of (0.3, 1, 0.4) in
        // 0.02 s gives (15, 0, 20), a speed of 25.
        targetVelocity = {moved.x / dt, 0.0f, moved.z / dt};
        velocityFilter.AddSample(targetVelocity);
    }
}

void VehicleCameraMode::FollowTarget() {
    const engine::Vec2 deadZone = config->GetVector2("DeadZone");
    const float spring = config->GetFloat("Spring");
    const float dt = deltaTime();
    // Without a dead zone the point is damped towards the unfiltered vehicle position; the branch
    // below uses the filtered one.
    if (deadZone.sqrMagnitude() <= engine::kSmallestFloat) {
        targetPos = engine::smoothDamp(lastTargetPos, targetPosition(), springVelocity, spring, dt);
        lastTargetPos = targetPos;
        return;
    }
    const Vec3 d = targetFilter.GetValue() - targetPos;
    const float length = d.magnitude();
    // An offset no longer than the smaller axis lies inside the ellipse in every direction, so the
    // radius is worked out only beyond that. With non-negative axes this also keeps d / length
    // from dividing by zero.
    if (length > deadZone.x || length > deadZone.y) {
        const engine::Transform& view = ViewCamera->transform();
        const float radius = DeadZoneRadius(deadZone, d / length, view);
        // Only the part beyond the edge is followed: at length 3 and radius 2 the goal is 1 unit
        // along d, which leaves the vehicle on the rim.
        if (length > radius)
            targetPos =
                engine::smoothDamp(targetPos, targetPos + d / length * (length - radius), springVelocity, spring, dt);
        if (dbgRing)
            if (engine::GameObject* ring = debugRing.get()) DrawDeadZoneRing(*ring, deadZone, targetPos, view);
    }
    // The speed is measured against the followed point in both branches.
    lastTargetPos = targetPos;
}

void VehicleCameraMode::UpdateCollision() {
    const float distance = config->GetFloat("Distance");
    // Uses the velocity filtered in this same step. The clamp limits the extra to one Distance, so
    // wanted is at most twice the configured value.
    rollbackDistance =
        distance * engine::mathf::clamp01(config->GetFloat("SpeedRollback") * velocityFilter.GetValue().magnitude());
    const float wanted = distance + rollbackDistance;
    CollideTowards(wanted);
}

void VehicleCameraMode::UpdateAutoReset() {
    if (!config->GetBool("AutoReset")) return;
    const float dt = deltaTime();
    resetTimeout -= dt;
    // Recent look input restarts the wait, so the automatic turn begins only after
    // AutoResetTimeout has run out.
    if (rotationInputTimeout < 0.1f) resetTimeout = config->GetFloat("AutoResetTimeout");
    if (resetTimeout > 0.0f) {
        autoCameraVelocityTurn = false;
        return;
    }
    resetTimeout = 0.0f;
    const Vec3 velocity = velocityFilter.GetValue();
    const float speed = velocity.magnitude() * kKmhPerMs;
    const float turnSpeed = config->GetFloat("WhenRotateSpeed");
    const float minSpeed = config->GetFloat("AutoTurnMinSpeed");
    const float maxSpeed = config->GetFloat("AutoTurnMaxSpeed");
    float goalYaw = rotX;
    // Two thresholds keep the turn from flickering: with WhenRotateSpeed 30 it starts above 30
    // km/h and continues until the speed falls to 3.
    if (speed > turnSpeed || (autoCameraVelocityTurn && speed > turnSpeed * 0.1f)) {
        goalYaw = std::atan2(velocity.x, velocity.z);
        autoCameraVelocityTurn = true;
    } else {
        autoRotSpeed = minSpeed;
        autoCameraVelocityTurn = false;
    }
    // Comparing directions and not angles makes the turn take the short way round, also across the
    // point where yaw wraps.
    Vec3 goal, current;
    Math::ToCartesian(goalYaw, -config->GetFloat("DefaultYRotation") / kRadToDeg, goal);
    Math::ToCartesian(rotX, rotY, current);
    const float remaining = engine::angle(current, goal);
    autoRotSpeed = std::min(autoRotSpeed + config->GetFloat("AutoTurnAcceleration") * dt, maxSpeed);
    // Near the goal the lower bound becomes the angle left, so the minimum speed no longer applies
    // there.
    autoRotSpeed = engine::mathf::clamp(autoRotSpeed, std::min(minSpeed, remaining), maxSpeed);
    const float step = autoRotSpeed * dt;
    // With no angle left the division below would be by zero, and the angles are already right.
    if (remaining > 0.0f) {
        const Vec3 turned = engine::slerp(current, goal, std::min(1.0f, step / remaining));
        Math::ToSpherical(turned, rotX, rotY);
    }
    if (step < engine::kSmallestFloat) autoRotSpeed = minSpeed;
}

void VehicleCameraMode::UpdateDir() {
    const Character::Input::InputManager* hub = InputManager.get();
    if (hub && hub->GetInput(InputType::Reset, false)) activateTimeout = 0.1f;
    activateTimeout -= deltaTime();
    if (activateTimeout > 0.0f) {
        // DefaultYRotation is in degrees and positive downwards: 20 gives a rotY of about -0.349.
        rotY = -config->GetFloat("DefaultYRotation") / kRadToDeg;
        const Vec3 heading = targetForward();
        rotX = std::atan2(heading.x, heading.z);
    }
    Vec3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    // Position and direction are filtered separately, and nothing reaches the camera until
    // PostUpdate reads the filters.
    camPositionFilter.AddSample(cameraTarget - dir * targetDistance);
    camDirectionFilter.AddSample(dir);
}

void VehicleCameraMode::UpdateFOV() {
    if (MultiCamera* camera = ViewCamera.get(); camera && config) camera->SetFieldOfView(config->GetFloat("FOV"));
}

void VehicleCameraMode::PostUpdate() {
    if (!config || !ViewCamera) return;
    UpdateFOV();
    engine::Transform& camera = ViewCamera->transform();
    const Vec3 direction = camDirectionFilter.GetValue();
    // Filtered directions that nearly cancel out leave no usable heading, so the camera keeps its
    // last one.
    if (direction.sqrMagnitude() > 1e-10f) camera.setForward(direction);
    camera.setPosition(camPositionFilter.GetValue());
}

}  // namespace Game
