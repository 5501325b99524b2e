#include "economy/CheatCoin.hpp"

#include <cstdint>

#include "economy/PlayerInfoManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Integers.hpp"
#include "foundation/app/GameManagerCustom.hpp"
#include "foundation/profile/BaseProfile.hpp"

ENGINE_REGISTER_TYPE(Game::CheatCoin, "Game.CheatCoin", engine::Behaviour) {}

namespace Game {
namespace {

// A counter's setter: the sum is formed without 32-bit overflow (a counter
// near the top of its range must saturate, not wrap to a negative value that
// would then clamp to its minimum), the counter clamps it to its range, and a
// gain of at least the counter's step since its last store is stored.
void raiseCounter(PlayerInfoManager& counters, PlayerInfoType type, int amount) {
    PlayerInfoManager::InfoItem* item = counters.InfoItems.Find(type);
    if (!item) {
        engine::log::error("CheatCoin: the counter " + PlayerInfoManager::InfoKey(type) + " is not loaded");
        return;
    }
    counters.SetInfoValue(type, engine::addClamped(item->Value(), amount));
}

}  // namespace

bool CheatCoin::IsSwitchedOff() {
    const GameManagerCustom* holder = GameManagerCustom::Ins();
    return holder && holder->remoteCustomConfig && holder->remoteCustomConfig->temp == 1;
}

void CheatCoin::onStart() {
    if (IsSwitchedOff()) return;
    PlayerInfoManager* counters = PlayerInfoManager::Instance();
    if (!counters) {
        engine::log::error("CheatCoin: PlayerInfoManager is not initialized; no counters were filled", this);
        return;
    }
    raiseCounter(*counters, PlayerInfoType::Money, CoinAmount);
    raiseCounter(*counters, PlayerInfoType::Gems, CoinAmount);
    raiseCounter(*counters, PlayerInfoType::VipLvL, VipLevels);
    raiseCounter(*counters, PlayerInfoType::Experience, CoinAmount);
}

}  // namespace Game
