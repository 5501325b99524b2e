#pragma once
#include <string>

#include "economy/items/SkinSlot.hpp"
#include "foundation/common/OrderedMap.hpp"

namespace Game {

// What the hero has equipped, as item IDs.
//
// Here: the skin part, read by the skin-slot look-ups. The weapon slots, the
// ability slots, the weapon-slot keys and storing the record are still to come.
class Loadout {
public:
    // Skin slot key -> skin item ID, in key order; a new loadout has every
    // key, with 0 (an empty slot).
    OrderedMap<std::string, int> Skin;

    // The key of each skin slot, in the order a new loadout's Skin map is filled.
    static const OrderedMap<SkinSlot, std::string>& KeyFromSkinSlot();

    // Every skin slot key with 0.
    Loadout();
};

}  // namespace Game
