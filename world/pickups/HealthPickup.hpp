#pragma once
#include "world/pickups/PickUpManager.hpp"
#include "world/pickups/PickUp.hpp"

namespace Game {

// A health pack: one health kit more in the player's stock, whatever its
// size (the size only picks the template); it heals nothing by itself.
class HealthPickup : public PickUp {
public:
    PickUpManager::HealthPackType HealthPackType = PickUpManager::HealthPackType::Small;

    HealthPickup() = default;
    HealthPickup(const HealthPickup&) = default;

protected:
    void TakePickUp() override;
};

}  // namespace Game
