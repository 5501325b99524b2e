#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/io/JsonFields.hpp"
#include "player/damage/Faction.hpp"

namespace Game::GlobalComponent::Qwest {

// A change of the player's relation to one faction.
struct FactionRelationReward {
    static constexpr std::string_view TypeFullName = "Game.GlobalComponent.Qwest.FactionRelationReward";
    Game::Faction Faction = Game::Faction::NoneFaction;
    float ChangeRelationValue = 0.0f;

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(FactionRelationReward, Faction),
                          ENGINE_FIELD(FactionRelationReward, ChangeRelationValue)};
    }
};

// What a completed quest (or a claimed achievement) pays: money or gems,
// experience, an item and relation changes, each announced by a line of the
// on-screen log.
struct UniversalReward {
    static constexpr std::string_view TypeFullName = "Game.GlobalComponent.Qwest.UniversalReward";
    std::int32_t ExperienceReward = 0;
    std::int32_t MoneyReward = 0;  // paid as gems when RewardInGems is set
    bool RewardInGems = false;
    std::int32_t ItemRewardID = 0;
    std::vector<FactionRelationReward> RelationRewards;

    // Pays the reward:
    //  - money: a Money line (Gems when paid in gems) with the amount, and
    //    " + " and the VIP extra (the counter's VIP multiplier x the VIP level
    //    x amount / 100) at a VIP level above 0; gems are added as they are,
    //    money with the VIP bonus;
    //  - experience: the same text with the Experience multiplier, the
    //    experience added with the VIP bonus, then an Experience line.
    // Without the player counters (or the level manager) the payment is
    // skipped with an error log; the lines are still written.
    void GiveReward() const;
    // Whether there is anything to pay.
    bool IsHaveReward() const;

    // The amount with its VIP extra as the reward lines show it: "1000" or "1000 + 200".
    static std::string AmountText(int amount, int vipLevel, float vipMultipler);

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(UniversalReward, ExperienceReward), ENGINE_FIELD(UniversalReward, MoneyReward),
                          ENGINE_FIELD(UniversalReward, RewardInGems), ENGINE_FIELD(UniversalReward, ItemRewardID),
                          ENGINE_FIELD(UniversalReward, RelationRewards)};
    }
};

}  // namespace Game::GlobalComponent::Qwest
