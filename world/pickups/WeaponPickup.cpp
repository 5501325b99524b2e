/*
 * Gives the weapon or, when it is already owned, ammunition for it, then plays the pickup sound,
 * reports to the collections and lets the base remove the object.
 */
#include "world/pickups/WeaponPickup.hpp"

#include "economy/ItemsManager.hpp"
#include "engine/scene/Transform.hpp"
#include "economy/ShopManager.hpp"
#include "economy/items/GameItemWeapon.hpp"
#include "weapons/Weapon.hpp"
#include "weapons/ammo/AmmoManager.hpp"
#include "world/pickups/CollectionPickUpsManager.hpp"
#include "world/pickups/PickUpManager.hpp"
#include "world/sound/PointSoundManager.hpp"

namespace Game {

void WeaponPickup::TakePickUp() {
    ItemsManager* items = ItemsManager::Instance();
    // Null when there is no items manager, the id finds nothing or the item is not a weapon.
    // Nothing is given or logged then, yet the sound, the report and the removal still follow.
    WeaponItem = engine::Ref<GameItemWeapon>(items ? dynamic_cast<GameItemWeapon*>(items->GetItem(GameItemWeaponId)) : nullptr);
    if (GameItemWeapon* item = WeaponItem.get()) {
        if (Shop::ShopManager::BoughtAlredy(*item)) {
            const Weapon* weapon = item->Weapon.get();
            // Ammunition goes by the weapon's type, so weapons of one type share it.
            if (AmmoManager* ammo = AmmoManager::Instance(); ammo && weapon) ammo->AddAmmo(weapon->AmmoType);
        } else {
            Shop::ShopManager::Give(*item, false);
        }
        WriteLog(MessageType::Item, item->ShopVariables.Name);
    }
    const PickUpManager& manager = PickUpManager::Instance();
    if (manager.WeaponItemPickupSound)
        if (PointSoundManager* sounds = PointSoundManager::Instance())
            sounds->PlayCustomClipAtPoint(transform().position(), manager.WeaponItemPickupSound);
    // Reported while the object is still in place, before the base call returns it to the pool.
    if (CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance())
        collections->ElementWasTaken(gameObject());
    PickUp::TakePickUp();
}

}  // namespace Game
