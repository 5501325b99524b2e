/*
 * Shakes the camera's rotation, scaling Size by the fade weight on every update.
 */
#include "camera/effects/Earthquake.hpp"

ENGINE_REGISTER_TYPE(Game::Earthquake, "Game.Earthquake", Game::CameraEffect) {}

namespace Game {

void Earthquake::OnUpdate() {
    size = Size * FadeWeight();
    shakeRotation(diff, size, Speed);
}

}  // namespace Game
