/*
 * Treats the player's stamina as the magazine and falls back on the plain counter for any other
 * owner. The state query and both count forms read AmmoInCartridgeCount, so the number displayed
 * and the readiness to fire agree. An attack that the query lets through is then paid for in
 * ChangeAmmo.
 */
#include "weapons/ranged/EnergyAmmoRangedWeapon.hpp"

#include <string>

#include "player/body/Player.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::EnergyAmmoRangedWeapon, "Game.EnergyAmmoRangedWeapon", Game::RangedWeapon) {}

int EnergyAmmoRangedWeapon::AmmoInCartridgeCount() const {
    // The EnergyPerShot test also guards the division. With 25 stamina and a cost of 10, two shots
    // remain.
    if (const Player* p = PlayerOwner(); p && EnergyPerShot > 0.0f)
        return static_cast<int>(p->stats.stamina.Current / EnergyPerShot);
    return ammoInCartridgeCount;
}

std::string EnergyAmmoRangedWeapon::AmmoCountText() const { return std::to_string(AmmoInCartridgeCount()); }

RangedAttackState EnergyAmmoRangedWeapon::GetRangedAttackState() {
    LastGetStateTime = Now();
    if (FriendOnLineOfFire(true)) return RangedAttackState::ShootInFriendly;
    if (IsOnCooldown()) return RangedAttackState::Idle;
    if (IsRecharging) return RangedAttackState::Recharge;
    if (AmmoInCartridgeCount() > 0) return RangedAttackState::Shoot;
    return RangedAttackState::Idle;
}

void EnergyAmmoRangedWeapon::ChangeAmmo(int amount) {
    if (Player* p = PlayerOwner(); amount < 0 && p) p->stats.stamina.Change(-EnergyPerShot);
    else ammoInCartridgeCount += amount;
    AmmoChangedEvent.raise(this);
}

}  // namespace Game
