#pragma once
#include <string_view>

#include "engine/scene/Behaviour.hpp"

namespace Game {

// Respawns and swaps the player's main vehicle at the garage. Here: the stored
// main vehicle and its new-game reset.
class GarageManager : public engine::Behaviour {
public:
    // The stored item ID of the main vehicle (an integer, default 0).
    static constexpr std::string_view VehicleKey = "MainVehicle";

    // Deletes the stored main vehicle.
    static void ClearGarageInfo();
};

}  // namespace Game
