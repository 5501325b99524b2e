#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "economy/PlayerInfoManager.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "minigames/frame/BetButton.hpp"
#include "minigames/frame/BetManager.hpp"

namespace {

using Game::BetManager;
using Game::PlayerInfoManager;

// A bet selector over the bets 10, 50, 100, 500 and the player's counters,
// recording every bet change it announces.
class Bets : public engine::testkit::EngineTest {
protected:
    Bets() {
        object("Counters").addComponent<PlayerInfoManager>();
        engine::GameObject& o = object("Bets");
        o.setActive(false);
        bets = &o.addComponent<BetManager>();
        bets->bets = {10, 50, 100, 500};
        id = BetManager::OnBetChanged.add([this](int index, int value) { changes.emplace_back(index, value); });
        o.setActive(true);
    }
    ~Bets() override { BetManager::OnBetChanged.remove(id); }

    void Money(int value) { PlayerInfoManager::SetMoney(value); }

    BetManager* bets = nullptr;
    std::vector<std::pair<int, int>> changes;
    engine::ListenerId id;
};

TEST_F(Bets, EnablingTheSelectorAnnouncesNoBet) {
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{-1, 0}}));
    EXPECT_EQ(bets->GetCurrentBetIndex(), -1);
    EXPECT_EQ(bets->GetCurrentBetValue(), 0);
}

// The largest and the next affordable bet for the money held and the bet chosen.
struct LadderCase {
    int money;
    int currentIndex;  // -1: no bet chosen
    int maxBet;
    int nextBet;
};

class BetLadder : public Bets, public ::testing::WithParamInterface<LadderCase> {};

TEST_P(BetLadder, OffersOnlyWhatTheMoneyCovers) {
    const LadderCase c = GetParam();
    Money(c.money);
    if (c.currentIndex >= 0) bets->SetCurrentBetByIndex(c.currentIndex);
    EXPECT_EQ(bets->GetCurrentBetIndex(), c.currentIndex);
    EXPECT_EQ(bets->GetMaxBetValue(), c.maxBet);
    EXPECT_EQ(bets->GetNextBetValue(), c.nextBet);
}

INSTANTIATE_TEST_SUITE_P(MoneyAndChoice, BetLadder,
                         ::testing::Values(LadderCase{1000, -1, 500, 10},  // no bet: the first affordable one
                                           LadderCase{1000, 0, 500, 50},   // the step goes up the list
                                           LadderCase{1000, 3, 500, 10},   // from the last bet it wraps
                                           LadderCase{100, 2, 100, 10},    // 500 is out of reach: wraps early
                                           LadderCase{100, 1, 100, 100},   // exactly the bet is enough
                                           LadderCase{10, 0, 10, 10},      // only the current bet: itself
                                           LadderCase{9, -1, 0, 0}));      // below every bet: nothing

TEST_F(Bets, TheStepButtonCyclesThroughTheAffordableBetsAndWraps) {
    Money(120);
    engine::GameObject& b = object("Step");
    Game::BetButton& step = b.addComponent<Game::BetButton>();
    step.betManager = bets;
    std::vector<int> chosen;
    for (int i = 0; i < 5; ++i) {
        step.Click();
        chosen.push_back(bets->GetCurrentBetValue());
    }
    EXPECT_EQ(chosen, (std::vector<int>{10, 50, 100, 10, 50}));

    Game::BetButton& max = b.addComponent<Game::BetButton>();
    max.betManager = bets;
    max.isMaxBet = true;
    max.Click();
    EXPECT_EQ(bets->GetCurrentBetValue(), 100);
    EXPECT_EQ(bets->GetCurrentBetIndex(), 2);
}

TEST_F(Bets, ABetAboveTheMoneyOrOutsideTheListChoosesNoBet) {
    Money(60);
    bets->SetCurrentBetByValue(50);
    EXPECT_EQ(changes.back(), (std::pair<int, int>{1, 50}));
    bets->SetCurrentBetByValue(100);
    EXPECT_EQ(changes.back(), (std::pair<int, int>{-1, 0}));
    bets->SetCurrentBetByIndex(3);
    EXPECT_EQ(changes.back(), (std::pair<int, int>{-1, 0}));
    bets->SetCurrentBetByIndex(7);
    EXPECT_EQ(changes.back(), (std::pair<int, int>{-1, 0}));
    bets->SetCurrentBetByIndex(-1);
    EXPECT_EQ(bets->GetCurrentBetValue(), 0);

    // With no money at all, choosing "the next bet" (0) gives no bet.
    Money(0);
    bets->SetCurrentBetByValue(bets->GetNextBetValue());
    EXPECT_EQ(changes.back(), (std::pair<int, int>{-1, 0}));
    // An unlisted value the money covers is kept with the index -1.
    Money(60);
    bets->SetCurrentBetByValue(30);
    EXPECT_EQ(changes.back(), (std::pair<int, int>{-1, 30}));
}

TEST_F(Bets, ReEnablingTheSelectorForgetsTheBet) {
    Money(1000);
    bets->SetCurrentBetByIndex(2);
    bets->gameObject().setActive(false);
    bets->gameObject().setActive(true);
    EXPECT_EQ(bets->GetCurrentBetValue(), 0);
    EXPECT_EQ(changes.back(), (std::pair<int, int>{-1, 0}));
}

}  // namespace
