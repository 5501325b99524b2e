/*
 * Gives a fixed sum of money or gems for a rewarded video. Each request hands the ad service a
 * callback that ends in Pay, which adds the amount, saves the counters and opens the popup.
 */
#include "economy/rewards/VideoRewards.hpp"

#include "economy/PlayerInfoManager.hpp"
#include "economy/ReceiveResourcePanel.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Preferences.hpp"
#include "services/ads/AdsManager.hpp"

namespace Game {

void VideoRewards::RequestMoney() {
    AdsManager::ShowRewardVideo("", [] { Pay(PlayerInfoType::Money, MoneyPerVideo); });
}

void VideoRewards::RequestGems() {
    AdsManager::ShowRewardVideo("", [] { Pay(PlayerInfoType::Gems, GemsPerVideo); });
}

void VideoRewards::Pay(PlayerInfoType type, int amount) {
    PlayerInfoManager* counters = PlayerInfoManager::Instance();
    if (!counters) {
        engine::log::error("VideoRewards: PlayerInfoManager is not initialized; the reward is not paid");
        // Leaving here also skips the popup, so the player is not shown a reward that was never
        // credited.
        return;
    }
    engine::Preferences::Batch together(engine::Engine::current().prefs());
    counters->ChangeInfoValue(type, amount, false);
    counters->SaveAllInfoValues();
    if (ReceiveResourcePanel* popup = ReceiveResourcePanel::Ins())
        popup->OpenMoneyPanel(static_cast<float>(amount), type == PlayerInfoType::Money);
}

}  // namespace Game
