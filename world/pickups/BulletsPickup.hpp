#pragma once
#include "weapons/AmmoTypes.hpp"
#include "world/pickups/PickUp.hpp"

namespace Game {

// A pickup of rounds of one kind of ammunition.
class BulletsPickup : public PickUp {
public:
    AmmoTypes BulletType = AmmoTypes::None;
};

}  // namespace Game
