/*
 * Runs the base Init first, since aiming needs its camera and looked-at point, then takes
 * EmptyConfig as the configuration.
 */
#include "camera/modes/EmptyCameraMode.hpp"
#include "engine/scene/GameObject.hpp"

#include "camera/config/EmptyConfig.hpp"

ENGINE_REGISTER_TYPE(Game::EmptyCameraMode, "Game.EmptyCameraMode", Game::CameraMode) {}

namespace Game {

void EmptyCameraMode::Init() {
    CameraMode::Init();
    lookAtPoint(cameraTarget);
    config = engine::Ref<Config>(get<EmptyConfig>());
}

}  // namespace Game
