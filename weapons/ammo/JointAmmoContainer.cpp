#include "weapons/ammo/JointAmmoContainer.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::JointAmmoContainer, "Game.JointAmmoContainer", engine::Behaviour) {}

}  // namespace Game
