#pragma once
#include <array>

#include "engine/core/Ref.hpp"

namespace Game {

class GameItemAbility;
class GameItemSkin;

// The registry of the equipped abilities: 3 active and 5 passive slots,
// kept in the current loadout. Putting an ability into a slot switches it
// on, taking it out switches it off.
//
// The slots belong to the running engine and keep their contents across
// scene loads (a new engine starts with empty slots). An ability goes to the
// slots of its kind: active abilities to the active slots, the others to the
// passive slots.
class PlayerAbilityManager {
public:
    static constexpr int ActiveSlotsCount = 3;
    static constexpr int PasiveSlotsCount = 5;
    using ActiveSlots = std::array<engine::Ref<GameItemAbility>, ActiveSlotsCount>;
    using PasiveSlots = std::array<engine::Ref<GameItemAbility>, PasiveSlotsCount>;

    // The slots; an empty slot holds none.
    static ActiveSlots& ActiveAbilities();
    static PasiveSlots& PasiveAbilities();

    // Empties every slot, then fills each slot whose ID in the current
    // loadout is not 0 with the registry's item of that ID; an ID the
    // registry does not know (or that names no ability) leaves the slot empty.
    static void LoadAbilities();
    // Enables every filled slot, active slots first, in slot order.
    static void EnableEbilities();
    // Puts the ability into slot `slotNumber` of its kind, disables the one it
    // replaces, enables the new one and saves. A slot number outside the kind's
    // slots ([0, 3) active, [0, 5) passive) is refused with an error log; false then.
    static bool AddAbility(GameItemAbility& ability, int slotNumber);
    // Empties the first slot of the ability's kind that holds an item with its
    // ID and disables the ability; saves whether or not a slot held it.
    static void RemoveAbility(GameItemAbility& ability);
    // Writes each slot's item ID (0 when empty) into the current loadout and
    // stores the loadout.
    static void SaveAbilities();
    // A filled slot of the ability's own kind holds an item with its ID.
    static bool IsAbilityAdded(const GameItemAbility& ability);
    // The first slot of the ability's kind holding an item with its ID, else -1.
    static int GetSlotIndex(const GameItemAbility& ability);
    // False when an equipped ability other than `ability` (active or passive)
    // lists the skin among its related skins; else true.
    static bool SkinCanBeRemoved(const GameItemSkin& skin, const GameItemAbility& ability);
};

}  // namespace Game
