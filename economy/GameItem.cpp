#include "economy/GameItem.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItem, "Game.GameItem", engine::Behaviour) {}
ENGINE_REGISTER_TYPE(Game::GameItemHealth, "Game.GameItemHealth", Game::GameItem) {}
ENGINE_REGISTER_TYPE(Game::GameItemBodyArmor, "Game.GameItemBodyArmor", Game::GameItem) {}

}  // namespace Game
