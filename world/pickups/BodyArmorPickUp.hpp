#pragma once

#include "world/pickups/PickUp.hpp"

namespace Game {

// A body-armour plate: one plate more in the player's stock, and the armour
// bar shown (which spends a plate to fill the armour when it was hidden).
class BodyArmorPickUp : public PickUp {
public:

    BodyArmorPickUp() = default;
    BodyArmorPickUp(const BodyArmorPickUp&) = default;

protected:
    void TakePickUp() override;
};

}  // namespace Game
