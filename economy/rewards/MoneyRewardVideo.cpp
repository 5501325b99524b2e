/*
 * Forwards both buttons to VideoRewards, the same requests FreeMoneyManager makes, and keeps no
 * state, so a change to the offers belongs there.
 */
#include "economy/rewards/MoneyRewardVideo.hpp"

#include "economy/rewards/VideoRewards.hpp"

ENGINE_REGISTER_TYPE(Game::MoneyRewardVideo, "Game.MoneyRewardVideo", engine::Behaviour) {
    t.method("ClickAddMoney", &Game::MoneyRewardVideo::ClickAddMoney);
    t.method("ClickAddGem", &Game::MoneyRewardVideo::ClickAddGem);
}

namespace Game {

void MoneyRewardVideo::ClickAddMoney() { VideoRewards::RequestMoney(); }

void MoneyRewardVideo::ClickAddGem() { VideoRewards::RequestGems(); }

}  // namespace Game
