/*
 * Only registers the type; its behaviour comes from the base classes.
 */
#include "weapons/buffs/EnrageCombo.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::EnrageCombo, "Game.EnrageCombo", Game::ComboManager::BaseComboEffect) {}

}  // namespace Game
