#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "economy/PlayerInfoManager.hpp"
#include "engine/core/Error.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "minigames/frame/BetManager.hpp"
#include "minigames/frame/CombinationManager.hpp"
#include "minigames/slot/SlotCombinationManager.hpp"

namespace {

using Game::Slot;
using Game::SlotCombination;
using Game::SlotCombinationManager;

// Symbols by letter: S seven, C cherry, L lemon, H heart; and a pay table of
//   0: S S S   1: C C C   2: S C L   3: C C   with prizes per bet 10, 50, 100.
class SlotPayTable : public engine::testkit::EngineTest {
protected:
    SlotPayTable() {
        const std::map<char, int> ids{{'S', 0}, {'C', 60}, {'L', 120}, {'H', 180}};
        for (const auto& [letter, id] : ids) {
            Slot& s = object(std::string(1, letter)).addComponent<Slot>();
            s.id = id;
            symbols[letter] = &s;
        }
        engine::GameObject& o = object("PayTable");
        bets = &o.addComponent<Game::BetManager>();
        bets->bets = {10, 50, 100};
        table = &o.addComponent<SlotCombinationManager>();
        table->betManager = bets;
        table->winCombinations = {{Of("SSS"), {100, 500, 1000}},
                                  {Of("CCC"), {50, 250, 500}},
                                  {Of("SCL"), {30, 150, 300}},
                                  {Of("CC"), {10, 50, 100}}};
        id = Game::CombinationManager::OnCurrentWinnerCombinationChanged.add([this](int row) { lit.push_back(row); });
    }
    ~SlotPayTable() override { Game::CombinationManager::OnCurrentWinnerCombinationChanged.remove(id); }

    SlotCombination Of(const std::string& letters) {
        std::vector<engine::Ref<Slot>> list;
        for (char c : letters) list.emplace_back(symbols.at(c));
        return SlotCombination(list);
    }

    std::map<char, Slot*> symbols;
    Game::BetManager* bets = nullptr;
    SlotCombinationManager* table = nullptr;
    std::vector<int> lit;
    engine::ListenerId id;
};

// What a spin's outcome pays for each bet: the row that wins (-1: none) and its prizes.
struct SpinCase {
    const char* outcome;
    int row;
    std::vector<int> prizes;
};

class SlotOutcomes : public SlotPayTable, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SlotOutcomes, TheFirstMatchingRowPaysItsPrizeForTheBet) {
    const SpinCase c = GetParam();
    const bool won = table->CheckCombination(Of(c.outcome));
    EXPECT_EQ(won, c.row >= 0);
    EXPECT_EQ(table->currentWinnerCombination, c.row);
    EXPECT_EQ(lit, c.row >= 0 ? std::vector<int>{c.row} : std::vector<int>{});
    if (!won) return;
    std::vector<int> paid;
    for (int bet : bets->bets) paid.push_back(table->GetCurrentWinnerCombination()->GetPrize(bet));
    EXPECT_EQ(paid, c.prizes);
}

INSTANTIATE_TEST_SUITE_P(
    PayTable, SlotOutcomes,
    ::testing::Values(SpinCase{"SSS", 0, {100, 500, 1000}},
                      SpinCase{"CCC", 1, {50, 250, 500}},  // also holds two cherries: the earlier row pays
                      SpinCase{"SCL", 2, {30, 150, 300}}, SpinCase{"LSC", 2, {30, 150, 300}},  // order does not count
                      SpinCase{"CSC", 3, {10, 50, 100}},                                       // two cherries anywhere
                      SpinCase{"CHC", 3, {10, 50, 100}},
                      SpinCase{"SSL", -1, {}},  // one seven short of the row, no cherries
                      SpinCase{"CSH", -1, {}},  // one cherry is not two
                      SpinCase{"HHH", -1, {}}));

TEST_F(SlotPayTable, ARowNeedsEachOfItsSymbolsOnceAndAnotherGamesOutcomeNeverMatches) {
    const SlotCombination sss = Of("SSS"), cc = Of("CC"), csc = Of("CSC");
    EXPECT_FALSE(Of("SCL").Equals(&sss));  // (7,7,7) is not (7, cherry, lemon)
    EXPECT_TRUE(Of("SSS").Equals(&sss));
    EXPECT_TRUE(Of("CSC").Equals(&cc));  // the shorter list is looked up in the longer one, either way round
    EXPECT_FALSE(Of("CL").Equals(&csc));
    EXPECT_FALSE(Of("SSS").Equals(nullptr));
    struct Other : Game::ICombination {
    } other;
    EXPECT_FALSE(Of("SSS").Equals(&other));
}

TEST_F(SlotPayTable, ALossKeepsTheLastWinnerAndAnUnlistedBetPaysNothing) {
    ASSERT_TRUE(table->CheckCombination(Of("SCL")));
    EXPECT_FALSE(table->CheckCombination(Of("HHH")));
    EXPECT_EQ(table->currentWinnerCombination, 2);
    EXPECT_EQ(table->GetCurrentWinnerCombination()->GetPrize(25), 0);
    EXPECT_EQ(table->GetCurrentWinnerCombination()->GetPrize(0), 0);
    table->winCombinations[2].prizes = {30};  // a row short of prizes
    EXPECT_EQ(table->GetCurrentWinnerCombination()->GetPrize(100), 0);
}

class NoPayTable : public engine::testkit::EngineTest {};

TEST_F(NoPayTable, AskingForThePayTableBeforeItWakesIsAnError) {
    try {
        SlotCombinationManager::Instance();
        FAIL() << "no pay table exists";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "SlotManager is not initialized");
    }
}

}  // namespace
