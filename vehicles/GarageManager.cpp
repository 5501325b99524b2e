/*
 * Resets the player's stored main vehicle by clearing its profile value.
 */
#include "vehicles/GarageManager.hpp"

#include "foundation/profile/BaseProfile.hpp"

namespace Game {

void GarageManager::ClearGarageInfo() { BaseProfile::ClearValue(VehicleKey); }

}  // namespace Game
