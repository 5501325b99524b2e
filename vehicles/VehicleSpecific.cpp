#include "vehicles/VehicleSpecific.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::VehicleSpecific, "Game.VehicleSpecific", engine::Behaviour) {}

}  // namespace Game
