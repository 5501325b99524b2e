/*
 * Supplies the orbit, collision and look-point steps of a chase camera. RotateCamera turns the
 * look axes into yaw and elevation, CollideTowards works out the distance and a smoothed free
 * share, and UpdateDistance blends the look point by that share. The steps only write fields;
 * placing the camera is left to the mode. CollideTowards has to run before UpdateDistance, or the
 * look point uses the previous share. Configuration and camera must be set before RotateCamera
 * runs.
 */
#include "camera/modes/ChaseCameraMode.hpp"

#include "camera/collision/CameraCollision.hpp"
#include "camera/config/Config.hpp"
#include "camera/framework/Interpolation.hpp"
#include "camera/framework/Math.hpp"
#include "camera/framework/RingPrimitive.hpp"
#include "camera/input/Controls.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/SmoothDamp.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "ui/CameraSensitivitySlider.hpp"

ENGINE_REGISTER_TYPE(Game::ChaseCameraMode, "Game.ChaseCameraMode", Game::CameraMode) {}

namespace Game {

using engine::Vec3;

namespace {
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void ChaseCameraMode::remapReferences(const engine::CloneMap& map) {
    CameraMode::remapReferences(map);
    debugRing = map.map(debugRing);
}

void ChaseCameraMode::CreateDebugRing() {
    if (dbgRing && !debugRing)
        debugRing =
            engine::Ref<engine::GameObject>(RingPrimitive::Create(3.0f, 3.0f, 0.1f, 50, {1.0f, 0.0f, 0.0f, 1.0f}));
}

void ChaseCameraMode::RotateCamera() {
    const float horizontal = Controls::GetAxis("Horizontal_R");
    const float vertical = Controls::GetAxis("Vertical_R");
    rotationInput = horizontal * horizontal + vertical * vertical > engine::kSmallestFloat;
    if (rotationInput) {
        // Input restarts the idle clock and drops the automatic turn back to its slowest speed;
        // otherwise the clock counts seconds since the last input.
        rotationInputTimeout = 0.0f;
        autoRotSpeed = config->GetFloat("AutoTurnMinSpeed");
    } else {
        rotationInputTimeout += deltaTime();
    }
    // The angles are read back from the camera rather than carried over, so a turn made elsewhere
    // is kept.
    Math::ToSpherical(ViewCamera->transform().forward(), rotX, rotY);
    const float sensitivity = CameraSensitivitySlider::sensitivityValue;
    rotY += vertical * config->GetFloat("RotationSpeedY") * sensitivity;
    rotX += horizontal * config->GetFloat("RotationSpeedX") * sensitivity;
    // Pitch is in degrees and positive downwards, the opposite sign of rotY. With a maximum of 60,
    // a pitch of 70 is cut to 60 and rotY becomes about -1.047.
    const float pitch = -rotY * kRadToDeg;
    const float maxPitch = config->GetFloat("RotationYMax"), minPitch = config->GetFloat("RotationYMin");
    if (pitch > maxPitch) rotY = -maxPitch / kRadToDeg;
    else if (pitch < minPitch) rotY = -minPitch / kRadToDeg;
}

void ChaseCameraMode::CollideTowards(float wanted) {
    CameraCollision* service = collision.get();
    if (service) {
        service->ProcessCollision(collisionTargetDist, collisionDistance, targetPos + GetOffsetPos(),
                                  GetTargetHeadPos(), ViewCamera->transform().forward(), wanted);
    } else {
        collisionTargetDist = 1.0f;
        collisionDistance = wanted;
    }
    // The share may not exceed the free part of the wanted distance: 4 free of 8 wanted caps it at
    // 0.5. The test for a positive distance avoids dividing by zero.
    if (wanted > 0.0f && collisionDistance / wanted < collisionTargetDist)
        collisionTargetDist = collisionDistance / wanted;
    const float clip = service ? service->GetClipSpeed() : 0.05f;
    const float back = service ? service->GetReturnSpeed() : 0.4f;
    // Moving in and moving back out have separate speeds, chosen by whether the free distance is
    // shorter than the current one.
    targetDistance =
        Interpolation::Lerp(targetDistance, collisionDistance, collisionDistance < targetDistance ? clip : back);
    const float smoothing = collisionTargetDist < currCollisionTargetDist
                                ? (service ? service->GetTargetClipSpeed() : 0.1f)
                                : (service ? service->GetReturnTargetSpeed() : 0.1f);
    currCollisionTargetDist = engine::smoothDamp(currCollisionTargetDist, collisionTargetDist, collisionTargetVelocity,
                                                 smoothing, deltaTime());
}

void ChaseCameraMode::UpdateDistance() {
    const Vec3 look = targetPos + GetOffsetPos();
    // A share of 1 looks at the offset target, 0.25 lies three quarters of the way to the head.
    // The clamp keeps the point between the two.
    cameraTarget =
        Interpolation::Lerp(look, GetTargetHeadPos(), engine::mathf::clamp01(1.0f - currCollisionTargetDist));
}

}  // namespace Game
