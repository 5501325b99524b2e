#pragma once
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "economy/items/SkinSlot.hpp"
#include "engine/io/JsonFields.hpp"
#include "foundation/common/OrderedMap.hpp"

namespace Game {

// What the hero has equipped, as item IDs; stored whole in the profile.
class Loadout {
public:
    static constexpr std::string_view TypeFullName = "Game.Loadout";
    static constexpr std::string_view WeaponsKeyPrefix = "WeaponSlot";
    // The number base of the slot index in a weapon slot key.
    static constexpr int fromBase = 10;

    // Weapon slot key ("WeaponSlot" + slot index) -> weapon item ID; only
    // filled slots have entries.
    OrderedMap<std::string, int> Weapons;
    // Skin slot key -> skin item ID, in key order; a new loadout has every
    // key, with 0 (an empty slot).
    OrderedMap<std::string, int> Skin;
    // Ability item IDs of the 3 active and 5 passive ability slots; 0 = empty.
    std::vector<int> ActiveSuperpowers = std::vector<int>(3, 0);
    std::vector<int> PasiveSuperpowers = std::vector<int>(5, 0);

    // Not stored: the weapon slots that hold a weapon lent for a quest, with
    // the ID each held before (0 = empty). The stored record keeps those IDs
    // until the lent weapon leaves its slot.
    OrderedMap<std::string, int> LentWeapons;

    // "WeaponSlot" + the index in decimal.
    static std::string KeyFromWeaponSlot(int slotIndex);
    // The text after the prefix read as a base-10 integer; -1 when it is not one.
    static int WeaponSlotFromKey(std::string_view key);
    // The record as it is stored: the lent weapons' slots hold what they held before.
    Loadout StoredForm() const;

    // The key of each skin slot, in the order a new loadout's Skin map is filled.
    static const OrderedMap<SkinSlot, std::string>& KeyFromSkinSlot();

    // No weapons, every skin slot key with 0, every ability slot 0.
    Loadout();

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(Loadout, Weapons), ENGINE_FIELD(Loadout, Skin),
                          ENGINE_FIELD(Loadout, ActiveSuperpowers), ENGINE_FIELD(Loadout, PasiveSuperpowers)};
    }
};

}  // namespace Game
