#pragma once
#include "engine/core/Ref.hpp"
#include "world/pickups/PickUp.hpp"

namespace Game {

class GameItemWeapon;

// A weapon lying in the city: the weapon given and equipped, or one stack of
// its ammunition when the player owns it already. Also a one-time find when
// a collection respawner holds it.
class WeaponPickup : public PickUp {
public:
    int GameItemWeaponId = 0;
    // Looked up by GameItemWeaponId when taken.
    engine::Ref<GameItemWeapon> WeaponItem;

    WeaponPickup() = default;
    WeaponPickup(const WeaponPickup&) = default;


protected:
    void TakePickUp() override;
};

}  // namespace Game
