#include "vehicles/DrivableVehicle.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DrivableVehicle, "Game.DrivableVehicle", engine::Behaviour) {}

}  // namespace Game
