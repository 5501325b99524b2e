/*
 * Takes a copy of the current player's defence at start, sets copy plus bonus with each added
 * stack, and writes the copy back when the stacks are cleared.
 */
#include "weapons/buffs/DefenceBurstCombo.hpp"

#include "player/body/Player.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DefenceBurstCombo, "Game.DefenceBurstCombo", Game::ComboManager::BaseComboEffect) {}

void DefenceBurstCombo::onStart() {
    BaseComboEffect::onStart();
    player = engine::Ref<Game::Player>(PlayerInteractionsManager::CurrentPlayer());
    if (const Game::Player* p = player.get()) originalDefence = p->Defence;
}

void DefenceBurstCombo::AddStackEffect() {
    // Replaces the defence instead of adding to it, so a change made elsewhere since the start is
    // lost here and in ClearStacksEffects.
    if (Game::Player* p = player.get()) p->Defence = originalDefence + DefencePerStack * static_cast<float>(currStacks);
}

void DefenceBurstCombo::ClearStacksEffects() {
    if (Game::Player* p = player.get()) p->Defence = originalDefence;
}

void DefenceBurstCombo::remapReferences(const engine::CloneMap& map) {
    BaseComboEffect::remapReferences(map);
    player = map.map(player);
}

}  // namespace Game
