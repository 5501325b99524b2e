#pragma once
#include "world/pickups/PickUp.hpp"
#include "world/pickups/PickUpManager.hpp"

namespace Game {

// A health pack of one size (the size only chooses the template).
class HealthPickup : public PickUp {
public:
    PickUpManager::HealthPackType HealthPackType = PickUpManager::HealthPackType::Small;
};

}  // namespace Game
