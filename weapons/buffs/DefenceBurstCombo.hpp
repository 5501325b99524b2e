#pragma once
#include "player/damage/Defence.hpp"
#include "weapons/buffs/BaseComboEffect.hpp"

namespace Game {

class Player;

// The player's defence rises by DefencePerStack per stack over the defence
// the player had at start; the start's defence comes back when it ends.
class DefenceBurstCombo : public ComboManager::BaseComboEffect {
    ENGINE_TYPE(DefenceBurstCombo)

    Game::Defence DefencePerStack;
    Game::Defence originalDefence;
    engine::Ref<Game::Player> player;

    DefenceBurstCombo() = default;
    DefenceBurstCombo(const DefenceBurstCombo&) = default;

    void onStart() override;
    void AddStackEffect() override;
    void ClearStacksEffects() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
