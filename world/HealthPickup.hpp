#pragma once
#include "world/PickUp.hpp"
#include "world/PickUpManager.hpp"

namespace Game {

// A health pack of one size (the size only chooses the template).
class HealthPickup : public PickUp {
public:
    PickUpManager::HealthPackType HealthPackType = PickUpManager::HealthPackType::Small;
};

}  // namespace Game
