#pragma once
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Game {

// The shop data of one item: price, currency, limits, requirements and what
// the shop shows of it.
struct ShopVariables {
    // The item stands for a shop category rather than a ware; the items below
    // it in the scene hierarchy form the category.
    bool isDivision = false;
    // Never listed in the shop (still givable).
    bool HideInShop = false;
    // The price in the currency below.
    int price = 0;
    // True when the price is in gems; it also picks the owned-items table that holds the item.
    bool gemPrice = false;
    // Equipped as soon as it is given; the shop shows no equip button for it.
    bool InstantEquip = false;
    std::string Name;
    std::shared_ptr<engine::Sprite> ItemIcon;
    std::string Description;
    // How many units the player may hold; 1 means a one-time purchase.
    int MaxAmount = 1;
    // Units added by one purchase (rounds, kits, charges).
    int PerStackAmount = 1;
    // Player level needed to buy.
    int playerLvl = 1;
    // VIP level needed to buy.
    int VipLvl = 0;
};

}  // namespace Game
