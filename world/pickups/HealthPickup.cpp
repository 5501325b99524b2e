/*
 * Adds one health kit to the stock, if the manager holds a live kit item, before the shared
 * handling removes the pack.
 */
#include "world/pickups/HealthPickup.hpp"

#include "economy/GameItem.hpp"
#include "world/pickups/ItemStock.hpp"

namespace Game {

void HealthPickup::TakePickUp() {
    WriteLog(MessageType::HealthPack, "HealthPack");
    if (GameItem* kit = PickUpManager::Instance().HealthKitGameItem.get()) AddOneToItemStock(*kit);
    PickUp::TakePickUp();
}

}  // namespace Game
