/*
 * Finds slots by kind and tells whether one is free or unlocked. A slot counts as taken by its
 * WeaponPrefab, whether or not a live instance exists. The pointers returned point into Slots, so
 * they must not be kept across a change of its size.
 */
#include "weapons/holder/WeaponSet.hpp"

#include "economy/GameItem.hpp"
#include "economy/ShopManager.hpp"

namespace Game {

WeaponSlot* WeaponSet::GetFirstSlotOfType(WeaponSlotTypes type) {
    const int i = FirstSlotOfType(type);
    return i < 0 ? nullptr : &Slots[static_cast<std::size_t>(i)];
}

int WeaponSet::FirstSlotOfType(WeaponSlotTypes type) const {
    for (std::size_t i = 0; i < Slots.size(); ++i)
        if (Slots[i].WeaponSlotType == type) return static_cast<int>(i);
    return -1;
}

bool WeaponSlot::Available() const {
    const GameItem* unlock = BuyToUnlock.get();
    return !unlock || Shop::ShopManager::GetBIValue(unlock->ID, unlock->ShopVariables.gemPrice) > 0;
}

WeaponSlot* WeaponSet::GetEmptySlotOfType(WeaponSlotTypes type) {
    for (WeaponSlot& s : Slots)
        if (s.WeaponSlotType == type && !s.WeaponPrefab) return &s;
    return nullptr;
}

int WeaponSet::GetEmptySlotOfTypeInt(WeaponSlotTypes type) const {
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        const WeaponSlot& s = Slots[i];
        // Slot order decides, not the closer match: asking for Main in a set of free slots
        // Universal, Main returns 0, the Universal one.
        if (s.WeaponSlotType != type && s.WeaponSlotType != WeaponSlotTypes::Universal) continue;
        if (s.Available() && !s.WeaponPrefab) return static_cast<int>(i);
    }
    return -1;
}

Weapon* WeaponSet::WeaponInSlot(int index) const {
    // An index out of range yields nullptr, so SlotIsEmpty is true for it as well.
    if (index < 0 || static_cast<std::size_t>(index) >= Slots.size()) return nullptr;
    return Slots[static_cast<std::size_t>(index)].WeaponPrefab.get();
}

}  // namespace Game
