#pragma once
#include "weapons/buffs/BaseComboEffect.hpp"

namespace Game {

class Player;

// One-off bonus experience on a combo: min(MaxAdditionalExpMult,
// PerKillExpMult x combo count) x the last victim's kill experience, without
// the VIP bonus. It has no active state.
class ExperienceBurstCombo : public ComboManager::BaseComboEffect {
    ENGINE_TYPE(ExperienceBurstCombo)

    float PerKillExpMult = 0.05f;
    float MaxAdditionalExpMult = 1.0f;
    engine::Ref<Game::Player> player;

    ExperienceBurstCombo() = default;
    ExperienceBurstCombo(const ExperienceBurstCombo&) = default;

    void onStart() override;
    void StartEffect(const ComboManager::ComboInfo& comboInfo) override;
    void StopEffect() override {}
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
