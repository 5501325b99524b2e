#include "vehicles/GarageManager.hpp"

#include "foundation/BaseProfile.hpp"

namespace Game {

void GarageManager::ClearGarageInfo() { BaseProfile::ClearValue(VehicleKey); }

}  // namespace Game
