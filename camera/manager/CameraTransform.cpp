/*
 * Eases a stored pose towards the pose the camera holds at the call, and writes the result onto
 * the camera. Both Interpolate overloads copy the camera's values out, run step on them and copy
 * them back. The stored pose, velocities and timer carry over between calls, so one object serves
 * one blend. The caller must have put the camera at its new goal before a call, since the last
 * blended result is still on it.
 */
#include "camera/manager/CameraTransform.hpp"

#include <cmath>

#include "camera/framework/Math.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/SmoothDamp.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

namespace Game {

CameraTransform::CameraTransform(const MultiCamera& camera)
    : pos(camera.transform().position()), rot(camera.transform().rotation()), fov(camera.fieldOfView()) {}

CameraTransform::CameraTransform(const engine::Camera& camera)
    : pos(camera.transform().position()), rot(camera.transform().rotation()), fov(camera.fieldOfView) {}

bool CameraTransform::Interpolate(MultiCamera& camera, float speed, float timeMax) {
    engine::Transform& t = camera.transform();
    engine::Vec3 cameraPos = t.position();
    engine::Quat cameraRot = t.rotation();
    float cameraFov = camera.fieldOfView();
    const bool blending = step(cameraPos, cameraRot, cameraFov, speed, timeMax);
    t.setPosition(cameraPos);
    t.setRotation(cameraRot);
    camera.SetFieldOfView(cameraFov);
    return blending;
}

bool CameraTransform::Interpolate(engine::Camera& camera, float speed, float timeMax) {
    engine::Transform& t = camera.transform();
    engine::Vec3 cameraPos = t.position();
    engine::Quat cameraRot = t.rotation();
    float cameraFov = camera.fieldOfView;
    const bool blending = step(cameraPos, cameraRot, cameraFov, speed, timeMax);
    t.setPosition(cameraPos);
    t.setRotation(cameraRot);
    camera.fieldOfView = cameraFov;
    return blending;
}

bool CameraTransform::step(engine::Vec3& cameraPos, engine::Quat& cameraRot, float& cameraFov, float speed,
                           float timeMax) {
    const float dt = engine::Engine::current().time().delta();
    // Uses the ratio left by the previous step: with speed 0.5 and timeMax 1, a blend 0.25 seconds
    // old has a ratio of 0.75 and a smoothing time of 0.375.
    const float smoothing = speedRatio * speed;

    pos = engine::smoothDamp(pos, cameraPos, posVel, smoothing, dt);

    // Each Euler angle the shorter way round to the camera's.
    const engine::Vec3 current = rot.eulerAngles();
    const engine::Vec3 goal = cameraRot.eulerAngles();
    engine::Vec3 blended;
    for (int axis = 0; axis < 3; ++axis) {
        // From 350 towards 10 degrees the difference is 20, so the target is 370 and the angle
        // does not run back through 180.
        const float target = current[axis] + engine::mathf::deltaAngle(current[axis], goal[axis]);
        blended[axis] = engine::smoothDamp(current[axis], target, rotVel[axis], smoothing, dt);
    }
    // A NaN stored in rot would be the starting point of the next step, so the old rotation is
    // kept instead.
    if (!std::isnan(blended.x) && !std::isnan(blended.y) && !std::isnan(blended.z))
        rot = engine::Quat::fromEuler(blended);
    Math::CorrectRotationUp(rot);

    fov = engine::smoothDamp(fov, cameraFov, fovVel, 0.05f, dt);

    // Compared before the camera values are overwritten below, or they would match at once. The
    // position limit is squared: about 0.03 units.
    const bool samePos = (cameraPos - pos).sqrMagnitude() < 0.001f;
    const bool sameRot = engine::angle(cameraRot, rot) < 0.001f;
    const bool sameFov = std::fabs(cameraFov - fov) < 0.001f;
    const bool blending = !(samePos && sameRot && sameFov);

    timeout += dt;
    // A blend with no maximum length ends at once rather than dividing by zero.
    const float share = timeMax > 0.0f ? timeout / timeMax : 1.0f;
    speedRatio = 1.0f - engine::mathf::clamp01(share);

    cameraPos = pos;
    cameraRot = rot;
    cameraFov = fov;
    return blending;
}

}  // namespace Game
