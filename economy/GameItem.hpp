#pragma once
#include <any>
#include <string>
#include <vector>

#include "economy/ItemsTypes.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The shop data of one item.
struct ShopVariables {
    // The item stands for a shop category rather than a ware.
    bool isDivision = false;
    // Never listed in the shop (still givable).
    bool HideInShop = false;
    int price = 0;
    // True when the price is in gems; it also picks the owned-items table that holds the item.
    bool gemPrice = false;
    // Equipped as soon as it is given.
    bool InstantEquip = false;
    std::string Name;
    std::string Description;
    // How many units the player may hold; 1 means a one-time purchase.
    int MaxAmount = 1;
    // Units added by one purchase.
    int PerStackAmount = 1;
    int playerLvl = 1;
    int VipLvl = 0;
};

// The base of everything the player can buy, receive or equip: a component
// with a unique ID (0 never names an item), its kind and its shop data.
//
// Here: the data and the base behaviour of the virtual operations.
class GameItem : public engine::Behaviour {
    ENGINE_TYPE(GameItem)

    int ID = 0;
    ItemsTypes Type = ItemsTypes::None;
    Game::ShopVariables ShopVariables;

    // Whether the item may be bought now.
    virtual bool CanBeBought() const { return true; }
    // Whether the item may be equipped or switched on now.
    virtual bool CanBeEquiped() const { return true; }
    // Each time the registry assembles the items.
    virtual void Init() {}
    // When the shop selects the item.
    virtual void UpdateItem() {}
    // After the shop gave the item to the player.
    virtual void OnBuy() {}
    virtual void OnEquip() {}
    virtual void OnUnequip() {}
    // Whether the item matches a search key (a weapon, an ammunition type, ...).
    virtual bool SameParametrWithOther(const std::vector<std::any>& parametrs) const {
        (void)parametrs;
        return false;
    }

protected:
    GameItem() = default;
    GameItem(const GameItem&) = default;
};

// A health kit: a consumable counted by the shop's owned-items table.
class GameItemHealth : public GameItem {
    ENGINE_TYPE(GameItemHealth)
    GameItemHealth() = default;
    GameItemHealth(const GameItemHealth&) = default;
    bool SameParametrWithOther(const std::vector<std::any>&) const override { return true; }
};

// A body-armour plate: a consumable counted by the shop's owned-items table.
class GameItemBodyArmor : public GameItem {
    ENGINE_TYPE(GameItemBodyArmor)
    GameItemBodyArmor() = default;
    GameItemBodyArmor(const GameItemBodyArmor&) = default;
    bool SameParametrWithOther(const std::vector<std::any>&) const override { return true; }
};

}  // namespace Game
