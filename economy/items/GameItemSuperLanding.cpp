/*
 * Switches the super landing or its explosive upgrade, with both directions going through Switch.
 */
#include "economy/items/GameItemSuperLanding.hpp"

#include "player/abilities/SuperLandingAbility.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemSuperLanding, "Game.GameItemSuperLanding", Game::GameItemAbility) {}

void GameItemSuperLanding::Switch(bool on) {
    const PlayerManager* manager = PlayerManager::Instance();
    Player* player = manager ? manager->Player.get() : nullptr;
    if (SuperLandingExplosion) {
        if (player) player->UseSuperLandingExplosion = on;
        // The upgrade changes only the player's explosion flag; the landing itself stays as it
        // was.
        return;
    }
    // Called even without a manager, then with a null driver. It comes before UpdateOnFallImpact
    // so that the player chooses its impact handling from the new state.
    SuperLandingAbility::SetEnabled(on, manager ? manager->DefaulAnimationController().get() : nullptr);
    if (player) player->UpdateOnFallImpact();
}

void GameItemSuperLanding::Enable() { Switch(true); }

void GameItemSuperLanding::Disable() { Switch(false); }

}  // namespace Game
