/*
 * Supplies ThirdPersonConfigBIG through FindConfig, which the inherited Init calls, so the
 * third-person behaviour runs on different tuning.
 */
#include "camera/modes/ThirdPersonCameraModeBIG.hpp"
#include "engine/scene/GameObject.hpp"

#include "camera/config/ThirdPersonConfigBIG.hpp"

ENGINE_REGISTER_TYPE(Game::ThirdPersonCameraModeBIG, "Game.ThirdPersonCameraModeBIG", Game::ThirdPersonCameraMode) {}

namespace Game {

Config* ThirdPersonCameraModeBIG::FindConfig() const { return get<ThirdPersonConfigBIG>(); }

}  // namespace Game
