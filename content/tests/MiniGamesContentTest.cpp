/*
 * Checks the data behind the two mini-game screens without playing them: the pay tables against
 * the bet lists, the poker deck and the slot symbols. The base fixture builds the screens anew for
 * each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "MiniGamesFixture.hpp"
#include "minigames/poker/CardCombinationManager.hpp"
#include "minigames/poker/VideoPockerManager.hpp"
#include "minigames/poker/Videopoker.hpp"
#include "minigames/slot/SlotCombinationManager.hpp"
#include "minigames/slot/UiSlotMachine.hpp"

namespace {

using minigamestest::MiniGamesTest;

class MiniGamesContent : public MiniGamesTest {};

// A prize is looked up by the bet's place in the bet list, so every row needs one prize per bet.
TEST_F(MiniGamesContent, EveryPayTableRowHoldsOnePrizePerBet) {
    for (const auto& row : slot.payTable->winCombinations) {
        EXPECT_EQ(row.prizes.size(), slot.bets->bets.size());
        EXPECT_FALSE(row.slotCombination.slots.empty());
        // A combination may cover fewer reels than the machine has, but never more.
        EXPECT_LE(row.slotCombination.slots.size(), slot.machine->reels.size());
        for (const auto& s : row.slotCombination.slots) EXPECT_TRUE(s);
    }
    std::set<int> hands;
    for (const auto& row : poker.payTable->winCombinations) {
        EXPECT_EQ(row.prizes.size(), poker.bets->bets.size());
        // `insert` reports false for a hand already seen, so a duplicate row fails here.
        EXPECT_TRUE(hands.insert(static_cast<int>(row.cardCombination.GetCombinationName())).second)
            << "one row per hand";
    }
    EXPECT_EQ(slot.bets->bets, poker.bets->bets);
    EXPECT_TRUE(std::is_sorted(slot.bets->bets.begin(), slot.bets->bets.end()));
}

TEST_F(MiniGamesContent, TheDeckIsFiftyTwoDifferentCards) {
    // The cast is unchecked: the null test does not prove that the gamble is a `Videopoker`.
    const auto* machine = static_cast<const Game::Videopoker*>(poker.pokerManager->gamble.get());
    ASSERT_NE(machine, nullptr);
    std::set<std::pair<int, int>> cards;
    for (const auto& c : machine->deck->cards) {
        EXPECT_GE(c.rank, 2);
        EXPECT_LE(c.rank, 14);
        cards.insert({c.rank, static_cast<int>(c.suit)});
    }
    // Ranks 2 to 14 in four suits make 13 x 4 = 52. Both sizes are needed, as the set alone would
    // hide duplicates.
    EXPECT_EQ(machine->deck->cards.size(), 52u);
    EXPECT_EQ(cards.size(), 52u);
}

TEST_F(MiniGamesContent, TheSymbolsAreTheReelPositionsThatShowThem) {
    ASSERT_EQ(slot.symbols.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(slot.symbols[i]->GetId(), content::minigames::kSlotSymbolIds[i]);
}

}  // namespace
