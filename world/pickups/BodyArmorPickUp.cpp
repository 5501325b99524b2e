/*
 * Adds one armour plate to the player's stock and shows the armour bar when picked up.
 */
#include "world/pickups/BodyArmorPickUp.hpp"

#include "economy/GameItem.hpp"
#include "player/damage/BodyArmorManager.hpp"
#include "world/pickups/ItemStock.hpp"
#include "world/pickups/PickUpManager.hpp"

namespace Game {

void BodyArmorPickUp::TakePickUp() {
    WriteLog(MessageType::BodyArmor, "BodyArmor");
    if (GameItem* plate = PickUpManager::Instance().BodyArmorGameItem.get()) AddOneToItemStock(*plate);
    // Comes after the plate is added, since showing the bar may spend it.
    if (BodyArmorManager* armor = BodyArmorManager::Instance()) armor->EnableSlider(true);
    PickUp::TakePickUp();
}

}  // namespace Game
