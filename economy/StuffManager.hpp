#pragma once
#include "economy/items/SkinSlot.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

class GameItem;

// The equipment service of the game scene: it turns items into effects on
// the hero and keeps the loadout.
//
// Here: the reads of the current loadout's skin slots. Equipping, the
// weapon, skin and ability slots, the bonus stats, dressing a body, loading
// the loadout and the instance are still to come.
class StuffManager : public engine::Behaviour {
    ENGINE_TYPE(StuffManager)

    StuffManager() = default;
    StuffManager(const StuffManager&) = default;

    // The ID in the slot of the current loadout; 0 when the slot is empty or
    // the loadout lacks its key.
    static int IDInSkinSlot(SkinSlot slot);
    // The registry's item of that ID; nullptr for an empty slot, an ID the
    // registry does not know, or no registry.
    static GameItem* ItemInSkinSlot(SkinSlot slot);
    static bool SkinSlotIsEmpty(SkinSlot slot) { return IDInSkinSlot(slot) == 0; }
};

}  // namespace Game
