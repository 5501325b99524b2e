/*
 * Numbers the player's counters from 0 to 14 and pairs each with a text name. DescribeEnum hands
 * out that table, and a counter's profile key is built from its name, so Money is stored as
 * "MoneyPlayerInfo". Changing a name string therefore leaves values stored under the old key
 * unread.
 */
#pragma once
#include "foundation/common/EnumDescription.hpp"

namespace Game {

// The player's counters; each is stored under its member name + "PlayerInfo".
enum class PlayerInfoType : int {
    Money = 0,
    Gems = 1,
    Experience = 2,
    // The name "LvL" gives the key "LvLPlayerInfo", although the manager's property for this
    // counter is Level.
    LvL = 3,
    VipLvL = 4,
    UpgradePoints = 5,
    // The new-game reset copies this total into the stored Gems.
    AllReceivedGems = 6,
    TotalReceivedMoney = 7,
    TotalSpentMoney = 8,
    TotalTimeInGame = 9,
    TotalSpentGems = 10,
    TotalExchangedGems = 11,
    TotalTimeOnGameScene = 12,
    TotalTimeOnMenuScene = 13,
    TotalTimeOnShopScene = 14,
};

// The parameter is unnamed and unused: its type alone picks this overload.
constexpr auto DescribeEnum(PlayerInfoType) {
    using P = PlayerInfoType;
    // 15 is the number of rows below; a further counter needs an enumerator, a row and a count of
    // 16.
    return GlobalComponent::EnumDescription<P, 15>{"Game.PlayerInfoType",
                                                   false,
                                                   {{{"Money", P::Money},
                                                     {"Gems", P::Gems},
                                                     {"Experience", P::Experience},
                                                     {"LvL", P::LvL},
                                                     {"VipLvL", P::VipLvL},
                                                     {"UpgradePoints", P::UpgradePoints},
                                                     {"AllReceivedGems", P::AllReceivedGems},
                                                     {"TotalReceivedMoney", P::TotalReceivedMoney},
                                                     {"TotalSpentMoney", P::TotalSpentMoney},
                                                     {"TotalTimeInGame", P::TotalTimeInGame},
                                                     {"TotalSpentGems", P::TotalSpentGems},
                                                     {"TotalExchangedGems", P::TotalExchangedGems},
                                                     {"TotalTimeOnGameScene", P::TotalTimeOnGameScene},
                                                     {"TotalTimeOnMenuScene", P::TotalTimeOnMenuScene},
                                                     {"TotalTimeOnShopScene", P::TotalTimeOnShopScene}}}};
}

}  // namespace Game
