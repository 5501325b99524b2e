#pragma once
#include <cstdint>
#include <string_view>
#include <tuple>

#include "engine/io/JsonFields.hpp"

namespace Game::GlobalComponent::Qwest {

// The offer a buy-offer quest ends with: the spontaneous quest's car or
// weapon at a discount, bought with money.
struct BuyItemReward {
    static constexpr std::string_view TypeFullName = "Game.GlobalComponent.Qwest.BuyItemReward";
    bool isBuyRewardActive = false;       // the quest ends with the offer
    bool rewardIsACarNotAWeapon = false;  // the car, else the weapon, is offered
    std::int32_t price = 0;               // money; computed when the offer is shown

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(BuyItemReward, isBuyRewardActive),
                          ENGINE_FIELD(BuyItemReward, rewardIsACarNotAWeapon), ENGINE_FIELD(BuyItemReward, price)};
    }
};

}  // namespace Game::GlobalComponent::Qwest
