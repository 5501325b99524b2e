#include "weapons/Weapon.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::Weapon, "Game.Weapon", engine::Behaviour) {}

}  // namespace Game
