/*
 * Circles the target by turning the camera a little further per update and then placing it behind
 * the look point. RotateCamera sets the angles, UpdateCollision adjusts the distance when enabled,
 * and UpdateDir applies both. UpdateDir comes last, so the collision test works with the direction
 * and look point left by the previous update.
 */
#include "camera/modes/DeadCameraMode.hpp"
#include "engine/scene/GameObject.hpp"

#include <cmath>

#include "camera/collision/CameraCollision.hpp"
#include "camera/config/DeadConfig.hpp"
#include "camera/framework/Interpolation.hpp"
#include "camera/framework/Math.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(Game::DeadCameraMode, "Game.DeadCameraMode", Game::CameraMode) {}

namespace Game {

void DeadCameraMode::Init() {
    // The base must run first: aiming needs the camera and the looked-at point it sets.
    CameraMode::Init();
    lookAtPoint(cameraTarget);
    config = engine::Ref<Config>(get<DeadConfig>());
}

void DeadCameraMode::OnActivate() {
    // With "Collision" off nothing else changes this distance, so the circle keeps the radius
    // measured here.
    if (const MultiCamera* camera = ViewCamera.get())
        targetDistance = engine::distance(camera->transform().position(), cameraTarget);
}

void DeadCameraMode::PostUpdate() {
    Config* configuration = config.get();
    // The steps below use the configuration and camera without testing them again.
    if (!configuration || !ViewCamera) return;
    ViewCamera->SetFieldOfView(configuration->GetFloat("FOV"));
    RotateCamera();
    if (configuration->GetBool("Collision")) UpdateCollision();
    UpdateDir();
}

void DeadCameraMode::RotateCamera() {
    Math::ToSpherical(ViewCamera->transform().forward(), rotX, rotY);
    // The speed is in radians per second: 0.5 over a 0.02 s frame turns 0.01.
    angle = config->GetFloat("RotationSpeed") * deltaTime();
    rotX += angle;
    // "Angle" is in degrees, and a positive one looks down: 30 gives about -0.52.
    rotY = -config->GetFloat("Angle") * engine::kDeg2Rad;
}

void DeadCameraMode::UpdateCollision() {
    CameraCollision* service = collision.get();
    const float wanted = config->GetFloat("Distance");
    float freeShare = 1.0f, free = wanted;
    if (service)
        service->ProcessCollision(freeShare, free, cameraTarget, GetTargetHeadPos(), ViewCamera->transform().forward(),
                                  wanted);
    const float speed = targetDistance > free ? (service ? service->GetClipSpeed() : 0.05f)
                                              : (service ? service->GetReturnSpeed() : 0.4f);
    targetDistance = Interpolation::Lerp(targetDistance, free, speed);
}

void DeadCameraMode::UpdateDir() {
    engine::Vec3 forward;
    Math::ToCartesian(rotX, rotY, forward);
    engine::Transform& camera = ViewCamera->transform();
    // The direction is set before the offset is built, because the offset uses the camera's new
    // axes. Flattening them keeps the downward pitch from tilting the offset.
    camera.setForward(forward);
    engine::Vec3 offset;
    if (config->IsVector3("TargetOffset")) {
        const engine::Vec3 o = config->GetVector3("TargetOffset");
        offset =
            Math::VectorXZ(camera.forward()) * o.z + Math::VectorXZ(camera.right()) * o.x + engine::Vec3::up() * o.y;
    }
    cameraTarget = targetPosition() + offset;
    camera.setPosition(cameraTarget - camera.forward() * targetDistance);
}

}  // namespace Game
