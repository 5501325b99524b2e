#pragma once
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// Developer payout: each time a scene holding it starts, it fills the
// player's counters (money, gems, VIP level, experience), unless the remote
// custom configuration has arrived with temp = 1. No release scene carries it.
class CheatCoin final : public engine::Behaviour {
    ENGINE_TYPE(CheatCoin)
public:
    static constexpr int CoinAmount = 99'999'999;  // added to money, gems and experience
    static constexpr int VipLevels = 5;            // added to the VIP level

    // Whether the payout is switched off: the holder exists, the configuration
    // has been received and its temp is 1. Without a holder it is not.
    static bool IsSwitchedOff();

    // Pays unless switched off. Each counter is raised in 64 bits and clamped
    // to its range (never wrapped), then stored as a counter change is. Without
    // a live PlayerInfoManager it logs an error and pays nothing.
    void onStart() override;
};

}  // namespace Game
