/*
 * Reads an item's stored count, writes it back one higher and announces it.
 */
#include "world/pickups/ItemStock.hpp"

#include "economy/GameItem.hpp"
#include "economy/ShopManager.hpp"
#include "player/body/PlayerEquipmentItemDisplay.hpp"

namespace Game {

int AddOneToItemStock(GameItem& item) {
    const bool inGems = item.ShopVariables.gemPrice;
    // The same flag goes to the read and the write, so both use one table.
    const int count = Shop::ShopManager::GetBIValue(item.ID, inGems) + 1;
    Shop::ShopManager::SetBIValue(item.ID, count, inGems);
    PlayerEquipmentItemDisplay::CallEvent(&item, count);
    return count;
}

}  // namespace Game
