#pragma once
#include "weapons/AmmoTypes.hpp"
#include "world/pickups/PickUp.hpp"

namespace Game {

// A box of rounds: one stack of its ammunition type for the player's reserve.
class BulletsPickup : public PickUp {
public:
    AmmoTypes BulletType = AmmoTypes::mm9;

    BulletsPickup() = default;
    BulletsPickup(const BulletsPickup&) = default;

protected:
    void TakePickUp() override;
};

}  // namespace Game
