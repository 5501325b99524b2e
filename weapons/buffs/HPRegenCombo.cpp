/*
 * Turns a combo into an immediate health gain for the player found at start, bypassing the base
 * class's stacks and timer.
 */
#include "weapons/buffs/HPRegenCombo.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "player/body/Player.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::HPRegenCombo, "Game.HPRegenCombo", Game::ComboManager::BaseComboEffect) {}

void HPRegenCombo::onStart() { player = engine::Ref<Game::Player>(PlayerInteractionsManager::CurrentPlayer()); }

void HPRegenCombo::StartEffect(const ComboManager::ComboInfo& comboInfo) {
    Game::Player* p = player.get();
    if (!p) return;
    // With the default values and a maximum of 100, a combo of 4 gives 0.05 x 4 x 100 = 20 health;
    // from a combo of 10 the cap of 0.5 holds it at 50.
    const float h =
        std::min(MaxAdditionalHPRegen, PerKillHPRegen * static_cast<float>(comboInfo.ComboMultiplier)) * p->Health.Max;
    p->Health.Current += h;
    if (DebugLog) engine::log::info("Combo health: " + std::to_string(h), this);
}

void HPRegenCombo::remapReferences(const engine::CloneMap& map) {
    BaseComboEffect::remapReferences(map);
    player = map.map(player);
}

}  // namespace Game
