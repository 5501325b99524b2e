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
//
// Here: the skin part, read by the skin-slot look-ups, and the ability
// slots. The weapon-slot keys are still to come.
class Loadout {
public:
    static constexpr std::string_view TypeFullName = "Game.Loadout";

    // Weapon slot key -> weapon item ID; only filled slots have entries.
    OrderedMap<std::string, int> Weapons;
    // Skin slot key -> skin item ID, in key order; a new loadout has every
    // key, with 0 (an empty slot).
    OrderedMap<std::string, int> Skin;
    // Ability item IDs of the 3 active and 5 passive ability slots; 0 = empty.
    std::vector<int> ActiveSuperpowers = std::vector<int>(3, 0);
    std::vector<int> PasiveSuperpowers = std::vector<int>(5, 0);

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
