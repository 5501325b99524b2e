/*
 * Loads the table from ThirdPersonConfig::BuiltInSets, so changes to those sets also apply here;
 * ResetToLoaded is tried first.
 */
#include "camera/config/ThirdPersonConfigBIG.hpp"

#include "camera/config/ThirdPersonConfig.hpp"

ENGINE_REGISTER_TYPE(Game::ThirdPersonConfigBIG, "Game.ThirdPersonConfigBIG", Game::Config) {}

namespace Game {

void ThirdPersonConfigBIG::LoadDefault() {
    if (ResetToLoaded()) return;
    LoadBuiltIn(ThirdPersonConfig::BuiltInSets());
}

}  // namespace Game
