/*
 * Drives the slot machine screen through its buttons and compares the money, the button states and
 * the pay table with amounts worked out independently here. The fixture funds the player and opens
 * the game before each test; a test then picks a bet, presses play and lets either the stop button
 * or the timer settle the spin. Symbol ids tie the checks together: they identify the drawn
 * symbols, select the paying row and give the offset at which a reel must rest. Tests that need a
 * known result replace the machine's list of symbols before spinning, while the long run leaves
 * the draw alone and derives the expected prize from what came up.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "MiniGamesFixture.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "minigames/frame/Currency.hpp"
#include "minigames/screens/CombinationHighlighter.hpp"
#include "minigames/slot/SlotCombinationManager.hpp"
#include "minigames/slot/SlotMachineManager.hpp"
#include "minigames/slot/UiSlotMachine.hpp"

namespace {

using Game::GambleState;
using minigamestest::MiniGamesTest;

// Symbol ids in strip order: diamond, cherry, seven, lemon, horseshoe, heart.
enum Symbol { Diamond = 0, Cherry = 150, Seven = 300, Lemon = 450, Horseshoe = 600, Heart = 750 };

// What the machine's pay table says a spin pays, written out by hand: the
// multiple of the bet and the row that wins (-1: none).
std::pair<int, int> Expected(std::vector<int> ids) {
    // Works on counts alone, so the order of the reels does not matter. Indexing the map with a
    // symbol that was not drawn adds it with a count of zero, which is harmless because the map is
    // local.
    std::map<int, int> count;
    for (int id : ids) ++count[id];
    // The position in this list is also the row number in the pay table view, so reordering it
    // breaks the comparisons with the winning row. Multiples are per unit of bet: three hearts at
    // a bet of 10 give 15 * 10 = 150.
    const std::vector<std::pair<int, int>> triples{{Seven, 50}, {Diamond, 30}, {Horseshoe, 20},
                                                   {Heart, 15}, {Lemon, 12},   {Cherry, 10}};
    for (std::size_t row = 0; row < triples.size(); ++row)
        if (count[triples[row].first] == 3) return {triples[row].second, static_cast<int>(row)};
    // Reached only when no triple matched, so three cherries have already returned 10 times the
    // bet from row 5. For 150, 150, 300 the cherry count is 2 and the result is multiple 2, row 6.
    if (count[Cherry] >= 2) return {2, 6};
    return {0, -1};
}

// Base for the screen tests. Its helpers read the live objects at each call, so their answers
// change as a spin goes on.
class SlotMachineScreen : public MiniGamesTest {
protected:
    // The money is set before the game opens, because the screen's manager is expected to hold
    // that amount from the start. It is ample for the long run: 100 losing spins at 50 cost only
    // 5000.
    SlotMachineScreen() {
        SetMoney(100000);
        Open(0);
    }
    // Returns one id per drawn slot, in reel order. Call it after the spin has settled when the
    // result is to be compared with a payout.
    std::vector<int> Outcome() const {
        std::vector<int> ids;
        for (const auto& s : slot.machine->totalSlots) ids.push_back(s->GetId());
        return ids;
    }
    // Visibility is judged by scale, not by the active flag: the button counts as shown only at a
    // horizontal scale of exactly 1.
    bool StopShown() const { return slot.stop->gameObject().transform().localScale().x == 1.0f; }
    // Takes the same numbering as Expected: 0 to 5 for the triples, 6 for the pair of cherries.
    // There is no guard for -1, so callers must handle a losing spin first.
    Game::CombinationHighlighter* Row(int index) const {
        engine::GameObject* rows = slot.payTableView->findChild("Rows");
        return rows->child(static_cast<std::size_t>(index)).get<Game::CombinationHighlighter>();
    }
};

TEST_F(SlotMachineScreen, TheMenuOpensTheSlotMachineWithNoBetAndThePlayersMoney) {
    EXPECT_TRUE(slot.root->activeSelf());
    EXPECT_EQ(menu.scrollView->transform().localScale().x, 0.0f) << "the list is hidden while a game is open";
    EXPECT_EQ(slot.manager->Money, 100000);
    EXPECT_EQ(slot.money->text, "100000");
    EXPECT_EQ(slot.bets->GetCurrentBetValue(), 0);
    EXPECT_FALSE(CanPress(slot.play)) << "no bet chosen";
    EXPECT_TRUE(CanPress(slot.back));
    EXPECT_FALSE(StopShown());
    // The label already offers the smallest bet although the current bet is still 0.
    EXPECT_EQ(slot.betStepLabel->text, "Bet 10");
}

// Money is checked at two moments in each spin: after the bet is taken and after the prize is
// added. With a pair of cherries at a bet of 50, the balance drops by 50 and then rises by 100,
// ending 50 above where it began.
TEST_F(SlotMachineScreen, EverySpinTakesTheBetOnceAndPaysWhatThePayTableSays) {
    ChooseBet(slot, 50);
    int wins = 0, losses = 0;
    std::set<int> rowsWon;
    for (int spin = 0; spin < 100; ++spin) {
        const int before = Money();
        ASSERT_TRUE(Tap(slot.play)) << "spin " << spin;
        EXPECT_EQ(Money(), before - 50);
        EXPECT_EQ(StoredMoney(), before - 50) << "the bet is stored at once";
        EXPECT_EQ(slot.manager->GetCurrentGambleState(), GambleState::Gambling);
        EXPECT_TRUE(StopShown());
        EXPECT_FALSE(CanPress(slot.play));
        EXPECT_FALSE(CanPress(slot.betStep));
        EXPECT_FALSE(CanPress(slot.back)) << "no way back while the reels spin";

        // Every other spin is stopped by the player, the rest by the timer.
        if (spin % 2 == 0) ASSERT_TRUE(Tap(slot.stop));
        else Wait(3.0f);
        // The expected prize comes from the symbols actually drawn, so the test needs no fixed
        // random seed.
        const auto [multiple, row] = Expected(Outcome());
        const int prize = multiple * 50;
        EXPECT_EQ(Money(), before - 50 + prize) << "spin " << spin;
        EXPECT_EQ(StoredMoney(), Money()) << "the prize is stored at once";
        EXPECT_EQ(slot.manager->Money, Money());
        EXPECT_EQ(slot.money->text, std::to_string(Money()));
        EXPECT_FALSE(StopShown());
        EXPECT_TRUE(slot.resultBackdrop->activeSelf());
        EXPECT_TRUE(CanPress(slot.play));
        if (row >= 0) {
            ++wins;
            rowsWon.insert(row);
            EXPECT_EQ(slot.manager->GetCurrentGambleState(), GambleState::Win);
            EXPECT_EQ(slot.result->text, "You win " + std::to_string(prize) + " money!");
            EXPECT_EQ(Game::Currency::Prize, prize);
            EXPECT_EQ(slot.payTable->currentWinnerCombination, row);
            EXPECT_TRUE(Row(row)->winIndex);
        } else {
            ++losses;
            EXPECT_EQ(slot.manager->GetCurrentGambleState(), GambleState::Lose);
            EXPECT_EQ(slot.result->text, "No luck this time");
            // All seven rows are checked, so a highlight left over from an earlier win would be
            // caught here.
            for (int r = 0; r < 7; ++r) EXPECT_FALSE(Row(r)->winIndex);
        }
        // The reels stand on the symbols they drew.
        for (std::size_t reel = 0; reel < slot.machine->reels.size(); ++reel)
            EXPECT_EQ(slot.machine->reels[reel]->scrollingPanel->anchoredPosition().y,
                      -static_cast<float>(Outcome()[reel]));
    }
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    // A hundred spins of three reels of six symbols all but surely show a
    // pair of cherries, the one row a single-symbol machine cannot make.
    EXPECT_TRUE(rowsWon.count(6));
}

// Each row of the pay table through the screen: the machine is given only
// the symbols that make the row, the player picks a bet and spins.
struct RowCase {
    std::vector<Symbol> reelSymbols;  // what the reels may land on
    int bet;
    // The full amount paid out, with the bet not subtracted.
    int prize;
};

class SlotRows : public SlotMachineScreen, public ::testing::WithParamInterface<RowCase> {};

TEST_P(SlotRows, PayTheirPrizeForTheChosenBet) {
    const RowCase c = GetParam();
    // The list must be replaced before play is pressed, since the outcome is drawn from it. With a
    // single symbol left, the reels can only show three of a kind.
    slot.machine->slots.clear();
    for (Symbol s : c.reelSymbols)
        for (Game::Slot* symbol : slot.symbols)
            if (symbol->GetId() == s) slot.machine->slots.emplace_back(symbol);
    // The largest bet goes through the max button, so that button is covered too; the fixture's
    // money is enough for 500.
    if (c.bet == 500) ASSERT_TRUE(Tap(slot.betMax));
    else ChooseBet(slot, c.bet);
    const int before = Money();
    ASSERT_TRUE(Tap(slot.play));
    ASSERT_TRUE(Tap(slot.stop));
    // The bracket is the balance after the bet, so the difference is the payout alone. For sevens
    // at 10: 100000 becomes 99990, then 100490, and 100490 - 99990 = 500.
    EXPECT_EQ(Money() - (before - c.bet), c.prize);
}

INSTANTIATE_TEST_SUITE_P(
    PayTable, SlotRows,
    ::testing::Values(RowCase{{Seven}, 10, 500}, RowCase{{Seven}, 500, 25000}, RowCase{{Diamond}, 50, 1500},
                      RowCase{{Horseshoe}, 100, 2000}, RowCase{{Heart}, 10, 150}, RowCase{{Lemon}, 500, 6000},
                      RowCase{{Cherry}, 50, 500},  // three cherries: the row above the two-cherry one pays
                      RowCase{{Heart, Lemon}, 10, 0}));

TEST_F(SlotMachineScreen, AStopByTimeFindsTheReelsStillOnTheirTargets) {
    ChooseBet(slot, 10);
    ASSERT_TRUE(Tap(slot.play));
    // 2.5 s falls between the end of the reels' motion and the machine's own stop, so the reels
    // must be still while the game is not yet settled. The further 0.6 s brings the total to 3.1
    // s, just past the timer.
    Wait(2.5f);  // the reels spin for 2 s, the machine waits 3 s
    for (const auto& reel : slot.machine->reels) EXPECT_FALSE(reel->isRotating);
    EXPECT_EQ(slot.manager->GetCurrentGambleState(), GambleState::Gambling);
    Wait(0.6f);
    EXPECT_NE(slot.manager->GetCurrentGambleState(), GambleState::Gambling);
}

TEST_F(SlotMachineScreen, AnOutcomeIsDecidedOnceAndAPlayOnceWhateverIsPressed) {
    ChooseBet(slot, 100);
    const int before = Money();
    ASSERT_TRUE(Tap(slot.play));
    // Called on the manager directly because the play button is disabled during a spin; the
    // manager itself has to refuse the second bet.
    slot.manager->MakeAMove();  // a second press while the reels spin
    EXPECT_EQ(Money(), before - 100);
    ASSERT_TRUE(Tap(slot.stop));
    const int settled = Money();
    // A pointer at the button's centre must no longer reach it. The direct click below skips that
    // hit test and so exercises the handler itself.
    EXPECT_FALSE(engine::uitest::hits(engine, slot.stop->gameObject(),
                                      engine::uitest::screenCenter(engine, slot.stop->gameObject())));
    slot.stop->click();  // the hidden stop button, pressed from code
    Wait(4.0f);          // the timer of the stopped spin
    EXPECT_EQ(Money(), settled);
}

TEST_F(SlotMachineScreen, NoSpinWithLessMoneyThanTheBet) {
    // The bet is chosen while it is still affordable; the money is lowered afterwards to bring
    // about the mismatch.
    ChooseBet(slot, 500);
    SetMoney(300);  // the money fell below the bet outside the game
    const int before = Money();
    slot.manager->MakeAMove();
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Game Over!"));
    EXPECT_EQ(Money(), before);
    EXPECT_FALSE(slot.machine->IsPlaying());

    // Money equal to the bet plays and leaves nothing.
    SetMoney(10);
    // Hiding the screen and starting the game again makes it take up the new balance and clears
    // the earlier bet of 500.
    slot.root->setActive(false);
    slot.manager->StartMiniGame();
    frame();
    ChooseBet(slot, 10);
    ASSERT_TRUE(Tap(slot.play));
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(slot.manager->Money, 0);
}

TEST_F(SlotMachineScreen, TheBetButtonsFollowTheMoney) {
    // 120 covers the bets 10, 50 and 100 but not 500. The step button therefore wraps after 100,
    // and the max button settles on 100.
    SetMoney(120);
    slot.root->setActive(false);
    slot.manager->StartMiniGame();
    frame();
    std::vector<std::string> labels{slot.betStepLabel->text};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Tap(slot.betStep));
        labels.push_back(slot.betStepLabel->text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Bet 10", "Bet 50", "Bet 100", "Bet 10"}));
    ASSERT_TRUE(Tap(slot.betMax));
    EXPECT_EQ(slot.bets->GetCurrentBetValue(), 100);
    EXPECT_TRUE(CanPress(slot.play));

    // 5 is below the smallest bet, so every way to bet or play is off while help stays available.
    SetMoney(5);
    slot.root->setActive(false);
    slot.manager->StartMiniGame();
    frame();
    EXPECT_FALSE(CanPress(slot.betStep));
    EXPECT_FALSE(CanPress(slot.betMax));
    EXPECT_FALSE(CanPress(slot.play));
    EXPECT_TRUE(CanPress(slot.help));
}

TEST_F(SlotMachineScreen, ClosingTheScreenDuringASpinKeepsTheBetAndPaysNothing) {
    slot.machine->slots = {slot.symbols[2]};  // sevens only: the spin would win
    ChooseBet(slot, 10);
    const int before = Money();
    ASSERT_TRUE(Tap(slot.play));
    slot.root->setActive(false);  // the game is left (back key, scene change)
    // Longer than the 3 s timer, so a late payout from the abandoned spin would show up in the
    // balance.
    Wait(4.0f);
    EXPECT_EQ(Money(), before - 10);
    EXPECT_EQ(StoredMoney(), before - 10);
    EXPECT_FALSE(slot.machine->IsPlaying());

    // Back in the game, the next spin plays as usual and pays once.
    Open(0);
    ChooseBet(slot, 10);
    ASSERT_TRUE(Tap(slot.play));
    ASSERT_TRUE(Tap(slot.stop));
    // The machine still holds only sevens, so the new spin wins 50 * 10 = 500. From 100000 the
    // balance goes to 99990 with the lost bet, 99980 with the second and 100480 with the prize.
    EXPECT_EQ(Money(), before - 10 - 10 + 500);
}

TEST_F(SlotMachineScreen, ThePayTableShowsEveryRowWithItsPrizesAndLightsTheChosenBet) {
    engine::GameObject* rows = slot.payTableView->findChild("Rows");
    ASSERT_EQ(rows->childCount(), 7u);
    auto prizes = [](engine::GameObject& row) {
        std::vector<std::string> out;
        engine::GameObject* cells = row.findChild("PrizeContainer");
        for (const auto& cell : cells->children()) out.push_back(cell->getInChildren<engine::Text>()->text);
        return out;
    };
    // The columns are the bets 10, 50, 100 and 500 times the row's multiple: 50 for the sevens
    // here, 2 for the cherry pair below.
    EXPECT_EQ(prizes(rows->child(0)), (std::vector<std::string>{"500", "2500", "5000", "25000"}));
    EXPECT_EQ(prizes(rows->child(6)), (std::vector<std::string>{"20", "100", "200", "1000"}));
    EXPECT_EQ(rows->child(6).findChild("CombinationContainer")->childCount(), 2u) << "two cherries";
    engine::GameObject* header = slot.payTableView->findChild("Header");
    ASSERT_EQ(header->childCount(), 1u);
    EXPECT_EQ(prizes(header->child(0)), (std::vector<std::string>{"10", "50", "100", "500"}));

    ChooseBet(slot, 50);
    auto lit = [](engine::GameObject& row, std::size_t cell) {
        return row.findChild("PrizeContainer")->child(cell).findChild("Highlight")->get<engine::Image>()->color().a;
    };
    // Column 1 is the bet of 50. Highlighting shows in the alpha value: 1 for the chosen column, 0
    // for its neighbour.
    EXPECT_EQ(lit(rows->child(3), 1), 1.0f);
    EXPECT_EQ(lit(rows->child(3), 0), 0.0f);

    // A changed pay table shows once the view is built again.
    slot.payTable->winCombinations[0].prizes[0] = 777;
    // Two presses and a frame bring the view round to a rebuild. The row is then looked up afresh
    // through the container, which has to outlive the rebuild.
    ASSERT_TRUE(Tap(slot.help));
    ASSERT_TRUE(Tap(slot.help));
    frame();
    EXPECT_EQ(prizes(rows->child(0)).front(), "777");
}

TEST_F(SlotMachineScreen, AWinningRowAnimatesUntilTheNextSpin) {
    slot.machine->slots = {slot.symbols[2]};
    ChooseBet(slot, 10);
    ASSERT_TRUE(Tap(slot.play));
    ASSERT_TRUE(Tap(slot.stop));
    Game::CombinationHighlighter* row = Row(0);
    ASSERT_TRUE(row->winIndex);
    const engine::Color first = row->image->color();
    Wait(0.3f);
    EXPECT_NE(row->image->color(), first) << "the colour runs through its animation";
    // Sevens are left out, so the next spin cannot light row 0 again. The row must go dark as soon
    // as play is pressed, before any result.
    slot.machine->slots = {slot.symbols[0], slot.symbols[3], slot.symbols[5]};
    ASSERT_TRUE(Tap(slot.play));
    EXPECT_FALSE(row->winIndex);
    EXPECT_EQ(row->image->color().a, 0.0f);
}

}  // namespace
