#include "world/pickups/BulletsPickup.hpp"

#include <string>

#include "weapons/ammo/AmmoManager.hpp"

namespace Game {

void BulletsPickup::TakePickUp() {
    if (AmmoManager* ammo = AmmoManager::Instance()) ammo->AddAmmo(BulletType);
    WriteLog(MessageType::Bullets, GlobalComponent::EnumName(BulletType));
    PickUp::TakePickUp();
}

}  // namespace Game
