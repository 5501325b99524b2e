#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "weapons/Weapon.hpp"

namespace engine {
class GameObject;
}

namespace Game {

class GameItem;

// The kinds of weapon slot.
enum class WeaponSlotTypes : int { None = -1, Melee = 0, Additional = 1, Main = 2, Heavy = 3, Universal = 4 };

// One slot of a holder's set.
struct WeaponSlot {
    WeaponSlotTypes WeaponSlotType = WeaponSlotTypes::None;
    // The template of the weapon equipped here; empty for an empty slot.
    engine::Ref<Weapon> WeaponPrefab;
    // The live weapon made from the template.
    engine::Ref<Weapon> WeaponInstance;
    // Where the weapon hangs on the body.
    engine::Ref<engine::GameObject> Placeholder;
    // The shop item that unlocks the slot; empty for a slot always available.
    engine::Ref<GameItem> BuyToUnlock;

    // No unlock item, or the shop reports it bought.
    bool Available() const;
};

// The holder's slots in fixed order (the index is the slot number) and the
// lock that a quest handing the player a weapon sets.
struct WeaponSet {
    std::vector<WeaponSlot> Slots;
    bool Locked = false;

    // The first slot of exactly that kind, or nullptr.
    WeaponSlot* GetFirstSlotOfType(WeaponSlotTypes type);
    // Its index, or -1.
    int FirstSlotOfType(WeaponSlotTypes type) const;
    // The first slot of exactly that kind with no template (availability not
    // tested), or nullptr.
    WeaponSlot* GetEmptySlotOfType(WeaponSlotTypes type);
    // The index of the first slot, in slot order, of that kind or Universal
    // that is available and has no template; -1 when there is none.
    int GetEmptySlotOfTypeInt(WeaponSlotTypes type) const;
    // The slot's template; nullptr for an index outside [0, count).
    Weapon* WeaponInSlot(int index) const;
    bool SlotIsEmpty(int index) const { return WeaponInSlot(index) == nullptr; }
};

}  // namespace Game
