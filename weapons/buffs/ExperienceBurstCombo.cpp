/*
 * Turns a combo into an immediate experience award. Its StartEffect replaces the base one, so no
 * stack is counted and no timer runs.
 */
#include "weapons/buffs/ExperienceBurstCombo.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/math/Integers.hpp"
#include "foundation/app/GameManager.hpp"
#include "player/body/Player.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/stats/LevelManager.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::ExperienceBurstCombo, "Game.ExperienceBurstCombo", Game::ComboManager::BaseComboEffect) {}

void ExperienceBurstCombo::onStart() { player = engine::Ref<Game::Player>(PlayerInteractionsManager::CurrentPlayer()); }

void ExperienceBurstCombo::StartEffect(const ComboManager::ComboInfo& comboInfo) {
    const HitEntity* victim = comboInfo.LastVictim.get();
    LevelManager* levels = LevelManager::Instance();
    // Without a victim to price the kill, or a level manager to credit, nothing is awarded.
    if (!victim || !levels) return;
    // With the default values a combo of 4 gives 0.05 x 4 = 0.2, so a victim worth 50 brings 10
    // experience; from a combo of 20 the cap of 1.0 holds.
    const float m = std::min(MaxAdditionalExpMult, PerKillExpMult * static_cast<float>(comboInfo.ComboMultiplier));
    const int exp = engine::toInt(m * victim->ExperienceForAKill);
    levels->AddExperience(exp, false);
    if (DebugLog && Managers::GameManager::ShowDebugs)
        engine::log::info("Combo experience: " + std::to_string(exp), this);
}

void ExperienceBurstCombo::remapReferences(const engine::CloneMap& map) {
    BaseComboEffect::remapReferences(map);
    player = map.map(player);
}

}  // namespace Game
