#pragma once
#include "player/arms/HandTargetFeeder.hpp"
#include "player/arms/ShootinIKHandler.hpp"

namespace Game {

// On a weapon, where the left hand grips: feeds the hero's ShootinIKHandler.
class IKPointOnGun : public HandTargetFeeder<ShootinIKHandler> {
    ENGINE_TYPE(IKPointOnGun)
    IKPointOnGun() = default;
    IKPointOnGun(const IKPointOnGun&) = default;
};

}  // namespace Game
