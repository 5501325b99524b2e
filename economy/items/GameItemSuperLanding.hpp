#pragma once
#include "economy/items/GameItemAbility.hpp"

namespace Game {

// The super landing, or its upgrade: an explosive landing.
class GameItemSuperLanding : public GameItemAbility {
    ENGINE_TYPE(GameItemSuperLanding)

    bool SuperLandingExplosion = false;

    GameItemSuperLanding() = default;
    GameItemSuperLanding(const GameItemSuperLanding&) = default;

    // The upgrade makes the current player's super landings explode; the
    // landing itself is switched on through the default body's driver, and
    // the current player then picks its superhero fall-impact handling.
    void Enable() override;
    // The same switch off.
    void Disable() override;

private:
    void Switch(bool on);
};

}  // namespace Game
