/*
 * Switches the player's ragdoll protections on once per added stack and off the same number of
 * times when the stacks are cleared, with two counters keeping the balance.
 */
#include "weapons/buffs/ImuneToFallCombo.hpp"

#include "player/body/Player.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::ImuneToFallCombo, "Game.ImuneToFallCombo", Game::ComboManager::BaseComboEffect) {}

void ImuneToFallCombo::onStart() {
    BaseComboEffect::onStart();
    player = engine::Ref<Game::Player>(PlayerInteractionsManager::CurrentPlayer());
    if (const Game::Player* p = player.get()) {
        originalCollisionInvul = p->RDCollInvul();
        originalExplosionInvul = p->RDExpInvul();
    }
}

// Two stacks with both flags set make two switch-on calls for each protection, which
// ClearStacksEffects later answers with two switch-off calls each.
void ImuneToFallCombo::AddStackEffect() {
    Game::Player* p = player.get();
    if (!p) return;
    if (CollisionInvul) {
        p->SetRDCollInvul(true);
        ++addedCollisionCounts_;
    }
    if (ExplosionInvul) {
        p->SetRDExpInvul(true);
        ++addedExplosionCounts_;
    }
}

void ImuneToFallCombo::ClearStacksEffects() {
    Game::Player* p = player.get();
    if (p) {
        // Goes by the counter and not by CollisionInvul, so changing the flag while the buff runs
        // does not upset the balance.
        for (; addedCollisionCounts_ > 0; --addedCollisionCounts_) p->SetRDCollInvul(false);
        for (; addedExplosionCounts_ > 0; --addedExplosionCounts_) p->SetRDExpInvul(false);
    }
    // Matters when the player is gone: the loops were skipped, and old counts must not be taken
    // from a later player.
    addedCollisionCounts_ = 0;
    addedExplosionCounts_ = 0;
}

void ImuneToFallCombo::remapReferences(const engine::CloneMap& map) {
    BaseComboEffect::remapReferences(map);
    player = map.map(player);
}

}  // namespace Game
