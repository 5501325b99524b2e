#pragma once
#include "world/PickUp.hpp"

namespace Game {

// A pickup of money.
class MoneyPickup : public PickUp {};

}  // namespace Game
