#pragma once
#include "weapons/ranged/RangedWeapon.hpp"

namespace Game {

// A firearm that shoots on energy: in the player's hands each shot costs
// EnergyPerShot stamina and the magazine is the stamina divided by it; in
// anybody else's hands the magazine is a plain count. It never starts a
// reload itself and keeps its magazine when put away.
class EnergyAmmoRangedWeapon : public RangedWeapon {
    ENGINE_TYPE(EnergyAmmoRangedWeapon)

    float EnergyPerShot = 1.0f;

    EnergyAmmoRangedWeapon() = default;
    EnergyAmmoRangedWeapon(const EnergyAmmoRangedWeapon&) = default;

    void DeInit() override {}
    // For the player: stamina / EnergyPerShot, truncated.
    int AmmoInCartridgeCount() const override;
    int AmmoCount() const override { return AmmoInCartridgeCount(); }
    std::string AmmoCountText() const override;
    // The friendly test sees only Human bodies; then Idle within the delay,
    // Recharge while reloading, Shoot with a positive count, else Idle.
    RangedAttackState GetRangedAttackState() override;
    // A spend of the player's costs EnergyPerShot stamina; otherwise the count
    // changes by the amount. Then AmmoChangedEvent.
    void ChangeAmmo(int amount) override;
};

}  // namespace Game
