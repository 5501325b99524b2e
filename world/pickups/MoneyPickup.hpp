#pragma once

#include "world/pickups/PickUp.hpp"

namespace Game {

// Money lying in the street: pays MinMoney to MaxMoney (both included),
// raised by the VIP bonus.
class MoneyPickup : public PickUp {
public:

    MoneyPickup() = default;
    MoneyPickup(const MoneyPickup&) = default;

protected:
    void TakePickUp() override;
};

}  // namespace Game
