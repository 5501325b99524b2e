#include "world/pickups/EnergyPickup.hpp"

#include <string>

#include "player/body/Player.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

namespace Game {

void EnergyPickup::TakePickUp() {
    WriteLog(MessageType::Enegry, std::to_string(static_cast<int>(enegryCountInPickUp)));
    if (Player* player = PlayerInteractionsManager::CurrentPlayer()) {
        // Adds to the current stamina, clamped to its maximum.
        player->stats.stamina.SetAmount(enegryCountInPickUp);
    }
    PickUp::TakePickUp();
}

}  // namespace Game
