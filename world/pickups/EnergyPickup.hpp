#pragma once

#include "world/pickups/PickUp.hpp"

namespace Game {

// An energy pack: stamina added to the player's current stamina, up to its maximum.
class EnergyPickup : public PickUp {
public:
    float enegryCountInPickUp = 35.0f;

    EnergyPickup() = default;
    EnergyPickup(const EnergyPickup&) = default;

protected:
    void TakePickUp() override;
};

}  // namespace Game
