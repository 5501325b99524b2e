#pragma once
#include "economy/items/GameItemAbility.hpp"

namespace Game {

// Wall climbing.
//
// Not built yet (there is no locomotion driver): Enable and Disable switch nothing.
class GameItemWallClimb : public GameItemAbility {
    ENGINE_TYPE(GameItemWallClimb)

    GameItemWallClimb() = default;
    GameItemWallClimb(const GameItemWallClimb&) = default;
};

}  // namespace Game
