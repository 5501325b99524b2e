#pragma once
#include "world/pickups/PickUp.hpp"

namespace Game {

// A pickup of money.
class MoneyPickup : public PickUp {};

}  // namespace Game
