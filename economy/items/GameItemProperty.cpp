/*
 * Registers the property item type; its data lives in plain fields.
 */
#include "economy/items/GameItemProperty.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemProperty, "Game.GameItemProperty", Game::GameItem) {}

}  // namespace Game
