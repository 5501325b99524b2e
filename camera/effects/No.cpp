/*
 * Swings the camera's yaw while pinning its position. OnPlay stores the position to hold, swing
 * places the camera and returns the yaw offset, and OnUpdate swaps the last offset for the new
 * one.
 */
#include "camera/effects/No.hpp"

#include <cmath>

#include "camera/framework/Interpolation.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(Game::No, "Game.No", Game::CameraEffect) {}

namespace Game {

void No::OnPlay() {
    diff = 0.0f;
    if (MultiCamera* camera = viewCamera.get()) origPos = camera->transform().position();
}

float No::swing() {
    MultiCamera* camera = viewCamera.get();
    size = Angle * FadeWeight();
    if (!camera) return 0.0f;
    engine::Transform& t = camera->transform();
    // Until the fade-out the stored position overrides the camera's own; then the blend starts at
    // origPos and moves toward the position the camera has this frame, avoiding a jump.
    currPos =
        fadeState == FadeState::FadeOut ? Interpolation::LerpS2(origPos, t.position(), fadeOutNormalized) : origPos;
    t.setPosition(currPos);
    return size * std::sin(timeout * Speed);
}

void No::OnUpdate() {
    const float d = swing();
    MultiCamera* camera = viewCamera.get();
    if (!camera) return;
    engine::Transform& t = camera->transform();
    engine::Vec3 angles = t.localEulerAngles();
    angles.y = angles.y - diff + d;
    t.setLocalEulerAngles(angles);
    diff = d;
}

}  // namespace Game
