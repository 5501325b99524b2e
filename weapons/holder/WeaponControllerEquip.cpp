// Equipping the holder's slots from weapon items, and the loadout entries
// that record them.
#include "economy/Loadout.hpp"
#include "economy/PlayerStoreProfile.hpp"
#include "economy/items/GameItemWeapon.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/melee/MeleeWeapon.hpp"
#include "weapons/ranged/RangedWeapon.hpp"

namespace Game {

// Every refusal comes before the first change, so -1 means that neither the slot nor the loadout
// was touched.
int WeaponController::EquipWeapon(const GameItemWeapon& weaponItem, int slotIndex, bool temporary) {
    if (WeaponSet.Locked || slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= WeaponSet.Slots.size()) return -1;
    const std::string key = Loadout::KeyFromWeaponSlot(slotIndex);
    // The weapon in this slot goes back to the pool further down, so it has to leave the hand
    // first. The lock, which would stop the switch to the fists, was ruled out above.
    if (slotIndex == currentSlotIndex) ActivateFists();
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    const int* held = loadout.Weapons.Find(key);
    // The old ID is copied before the entry is overwritten, since it is both the return value and
    // what a loan records.
    const int result = held ? *held : 0;
    loadout.Weapons.InsertOrAssign(key, weaponItem.ID);
    // A lent weapon's slot is stored as it was before the loan, until the
    // lent weapon leaves it.
    if (temporary) {
        // Only the first of several loans is recorded. If the slot held 12 and is lent 40, then
        // 55, the record stays 12, although the second call finds and returns 40.
        if (!loadout.LentWeapons.Contains(key)) loadout.LentWeapons.InsertOrAssign(key, result);
    } else {
        loadout.LentWeapons.Erase(key);
    }

    WeaponSlot& slot = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)];
    slot.WeaponPrefab = weaponItem.Weapon;
    GlobalComponent::PoolManager& pools = GlobalComponent::PoolManager::Instance();
    if (Weapon* old = slot.WeaponInstance.get()) pools.ReturnToPool(*old);
    slot.WeaponInstance = engine::Ref<Weapon>();
    if (const Weapon* prefab = slot.WeaponPrefab.get()) {
        engine::GameObject& o = pools.GetFromPool(prefab->gameObject());
        engine::Transform& t = o.transform();
        // A pooled object may still carry the pose of its last use. Resetting the local position,
        // rotation and scale seats it exactly on the placeholder, or on the holder when the slot
        // has none.
        t.setParent(slot.Placeholder ? &slot.Placeholder->transform() : &transform(), false);
        t.setLocalPosition(engine::Vec3::zero());
        t.setLocalRotation(engine::Quat::identity());
        t.setLocalScale(engine::Vec3::one());
        slot.WeaponInstance = engine::Ref<Weapon>(o.get<Weapon>());
        o.setActive(false);
    }
    // Written in both cases, because a reused instance could otherwise keep the flag from an
    // earlier loan.
    if (auto* ranged = dynamic_cast<RangedWeapon*>(slot.WeaponInstance.get())) ranged->IsFiniteAmmo = !temporary;
    if (dynamic_cast<MeleeWeapon*>(slot.WeaponInstance.get())) UpdatePlayerStats();
    if (!temporary) PlayerStoreProfile::SaveLoadout();
    return result;
}

void WeaponController::UnEquipWeapon(int slotIndex) {
    if (WeaponSet.Locked || slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= WeaponSet.Slots.size()) return;
    if (slotIndex == currentSlotIndex) ActivateFists();
    const std::string key = Loadout::KeyFromWeaponSlot(slotIndex);
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    // The key stays with the value 0, which EquipWeapon reports just like a missing key.
    loadout.Weapons.InsertOrAssign(key, 0);
    loadout.LentWeapons.Erase(key);
    WeaponSlot& slot = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)];
    slot.WeaponPrefab = engine::Ref<Weapon>();
    if (Weapon* old = slot.WeaponInstance.get()) GlobalComponent::PoolManager::Instance().ReturnToPool(*old);
    slot.WeaponInstance = engine::Ref<Weapon>();
    PlayerStoreProfile::SaveLoadout();
}

}  // namespace Game
