#pragma once
#include "economy/items/GameItemAbility.hpp"

namespace Game {

// The super landing, or its upgrade: an explosive landing.
//
// Not built yet (there is no super-landing component or locomotion driver):
// Enable and Disable switch nothing.
class GameItemSuperLanding : public GameItemAbility {
    ENGINE_TYPE(GameItemSuperLanding)

    bool SuperLandingExplosion = false;

    GameItemSuperLanding() = default;
    GameItemSuperLanding(const GameItemSuperLanding&) = default;
};

}  // namespace Game
