#include "economy/items/GameItemSuperLanding.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemSuperLanding, "Game.GameItemSuperLanding", Game::GameItemAbility) {}

}  // namespace Game
