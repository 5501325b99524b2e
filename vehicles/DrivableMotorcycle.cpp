/*
 * Registers the motorcycle type with the engine as a DrivableVehicle.
 */
#include "vehicles/DrivableMotorcycle.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DrivableMotorcycle, "Game.DrivableMotorcycle", Game::DrivableVehicle) {}

}  // namespace Game
