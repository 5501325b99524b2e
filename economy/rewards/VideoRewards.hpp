#pragma once
#include "economy/PlayerInfoType.hpp"

namespace Game {

// What the fixed free-money offers pay per rewarded video.
struct VideoRewards {
    static constexpr int MoneyPerVideo = 2000;
    static constexpr int GemsPerVideo = 25;

    // Asks for a rewarded video and, once it is earned, pays the offer
    // straight into the counter (no VIP bonus), stores the counters at once
    // and shows the reward popup.
    static void RequestMoney();
    static void RequestGems();
    // The payment itself.
    static void Pay(PlayerInfoType type, int amount);
};

}  // namespace Game
