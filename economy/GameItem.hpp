#pragma once
#include <any>
#include <vector>

#include "economy/ItemsTypes.hpp"
#include "economy/items/PreviewVariables.hpp"
#include "economy/items/ShopVariables.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The base of everything the player can buy, receive or equip: a component
// on an object below the item registry's, with a unique authored ID (0 never
// names an item: loadouts use 0 for an empty slot), its kind, its shop data
// and its preview data. The kind decides what equipping it does; the kind and
// the class are authored separately. The kinds are GameItemHealth and
// GameItemBodyArmor below and the classes in economy/items/.
class GameItem : public engine::Behaviour {
    ENGINE_TYPE(GameItem)

    int ID = 0;
    ItemsTypes Type = ItemsTypes::None;
    Game::ShopVariables ShopVariables;
    Game::PreviewVariables PreviewVariables;

    // Whether the item may be bought now.
    virtual bool CanBeBought() const { return true; }
    // Whether the item may be equipped or switched on now.
    virtual bool CanBeEquiped() const { return true; }
    // Called for every item each time the registry assembles the items.
    virtual void Init() {}
    // When the shop selects the item: refreshes run-time state from storage.
    virtual void UpdateItem() {}
    // After the shop gave the item to the player.
    virtual void OnBuy() {}
    // Hooks with no behaviour; no kind overrides them and nothing calls them.
    virtual void OnEquip() {}
    virtual void OnUnequip() {}
    // Whether the item matches a search key (a weapon, an ammunition kind, a
    // bonus kind, a template; see ItemParameters.hpp); the shop finds the item
    // of a world object with it. False in the base.
    virtual bool SameParametrWithOther(const std::vector<std::any>& parametrs) const {
        (void)parametrs;
        return false;
    }

    // Kinds that hold references into the item hierarchy map them too, after the base.
    void remapReferences(const engine::CloneMap& map) override;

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
