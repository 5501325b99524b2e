#pragma once
#include "weapons/buffs/BaseComboEffect.hpp"

namespace Game {

class Player;

// One-off health on a combo: min(MaxAdditionalHPRegen, PerKillHPRegen x
// combo count) x the player's maximum health, added straight to the current
// health (it may pass the maximum until the stat next clamps it). It has no
// active state.
class HPRegenCombo : public ComboManager::BaseComboEffect {
    ENGINE_TYPE(HPRegenCombo)

    float PerKillHPRegen = 0.05f;
    float MaxAdditionalHPRegen = 0.5f;
    engine::Ref<Game::Player> player;

    HPRegenCombo() = default;
    HPRegenCombo(const HPRegenCombo&) = default;

    void onStart() override;
    void StartEffect(const ComboManager::ComboInfo& comboInfo) override;
    void StopEffect() override {}
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
