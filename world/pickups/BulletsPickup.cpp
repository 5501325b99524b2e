/*
 * Adds ammunition of the pickup's own type and logs that type's name when it is taken.
 */
#include "world/pickups/BulletsPickup.hpp"

#include <string>

#include "weapons/ammo/AmmoManager.hpp"

namespace Game {

void BulletsPickup::TakePickUp() {
    if (AmmoManager* ammo = AmmoManager::Instance()) ammo->AddAmmo(BulletType);
    WriteLog(MessageType::Bullets, AmmoTypeName(BulletType));
    PickUp::TakePickUp();
}

}  // namespace Game
