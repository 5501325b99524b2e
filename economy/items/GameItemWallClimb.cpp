#include "economy/items/GameItemWallClimb.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemWallClimb, "Game.GameItemWallClimb", Game::GameItemAbility) {}

}  // namespace Game
