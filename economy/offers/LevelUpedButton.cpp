/*
 * Keeps its subscription from wake to destroy, not from enable to disable, because the handler
 * switches off its own object and must still be called to switch it on again.
 */
#include "economy/offers/LevelUpedButton.hpp"

#include "economy/PlayerInfoManager.hpp"
#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_TYPE(Game::LevelUpedButton, "Game.LevelUpedButton", engine::Behaviour) {}

namespace Game {

void LevelUpedButton::onWake() {
    PlayerInfoManager* counters = PlayerInfoManager::Instance();
    if (!counters) return;
    // Applied once directly, so the button is right before the first change arrives.
    Activator(counters->GetInfoValue(PlayerInfoType::UpgradePoints));
    counters->AddOnValueChangedEvent(PlayerInfoType::UpgradePoints, *this, &LevelUpedButton::Activator);
}

void LevelUpedButton::onDestroy() {
    if (PlayerInfoManager* counters = PlayerInfoManager::Instance())
        counters->RemoveOnValueChangedEvent(PlayerInfoType::UpgradePoints, *this, &LevelUpedButton::Activator);
}

void LevelUpedButton::Activator(int upgradePoints) { gameObject().setActive(upgradePoints > 0); }

}  // namespace Game
