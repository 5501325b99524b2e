/*
 * Passes Size, scaled by the current fade weight, to shakeRotation on every update.
 */
#include "camera/effects/SprintShake.hpp"

ENGINE_REGISTER_TYPE(Game::SprintShake, "Game.SprintShake", Game::CameraEffect) {}

namespace Game {

void SprintShake::OnUpdate() {
    size = Size * FadeWeight();
    shakeRotation(diff, size, Speed);
}

}  // namespace Game
