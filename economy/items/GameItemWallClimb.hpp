#pragma once
#include "economy/items/GameItemAbility.hpp"

namespace Game {

// Wall climbing, switched on the current body's locomotion driver.
class GameItemWallClimb : public GameItemAbility {
    ENGINE_TYPE(GameItemWallClimb)

    GameItemWallClimb() = default;
    GameItemWallClimb(const GameItemWallClimb&) = default;

    // Climbing walls allowed.
    void Enable() override;
    // Not allowed, and the driver reset (a hero on a wall lets go).
    void Disable() override;
};

}  // namespace Game
