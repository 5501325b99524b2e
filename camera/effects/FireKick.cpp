/*
 * Tips the camera's pitch up and back by a timed angle, replacing its last offset at each update.
 */
#include "camera/effects/FireKick.hpp"

#include "camera/framework/Interpolation.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(Game::FireKick, "Game.FireKick", Game::CameraEffect) {}

namespace Game {

void FireKick::OnPlay() {
    diff = 0.0f;
    KickTime = engine::mathf::clamp(KickTime, 0.0f, Length);
}

void FireKick::OnUpdate() {
    float angle = 0.0f;
    // A KickTime of 0 never enters this branch, so the division is not reached.
    if (timeout < KickTime) {
        angle = Interpolation::LerpS2(0.0f, KickAngle, timeout / KickTime);
    } else {
        const float rest = Length - KickTime;
        angle = engine::mathf::smoothStep(KickAngle, 0.0f, rest > 0.0f ? (timeout - KickTime) / rest : 1.0f);
    }
    MultiCamera* camera = viewCamera.get();
    if (!camera) return;
    engine::Transform& t = camera->transform();
    engine::Vec3 angles = t.eulerAngles();
    // As diff holds the negated last angle, this restores it before subtracting the new one: going
    // from 2 to 3 degrees lowers x by 1.
    angles.x = angles.x - diff - angle;
    t.setEulerAngles(angles);
    diff = -angle;
}

}  // namespace Game
