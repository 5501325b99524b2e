/*
 * Runs the prize wheel from the free spin to the claim and checks where it stops, what it pays and
 * which buttons it offers next. A spin draws a sector, speeds up, plans its slow-down from the
 * current angle and comes to rest at 45 degrees times the sector number; the claim then pays that
 * sector's prize and clears it. The doubled claim and every spin after the free one depend on the
 * answer of a rewarded video, which the tests set on the fixture's back end. Since the draw is
 * random, expected amounts are taken from the drawn sector rather than fixed in advance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "RewardsFixture.hpp"
#include "content/rewards/SpinPanel.hpp"
#include "economy/rewards/SpinUIControl.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Text.hpp"
#include "ui/stats/CoinMoving.hpp"

namespace {

using Game::PlayerInfoManager;
using Game::SpinUIControl;
using rewardstest::Reward;
using State = SpinUIControl::SpinState;

class SpinPanelTest : public rewardstest::RewardsTest {
protected:
    // Builds a new panel and runs one frame before handing it out. The stored pointer is valid
    // only until that panel is destroyed, so call this again before using it afterwards.
    SpinUIControl& open() {
        spin = &content::rewards::buildSpinPanel(*scene);
        frame();
        return *spin;
    }
    // Runs frames until the wheel has stopped on its prize and both claim
    // buttons are up.
    void waitForPrize() {
        // Waits for the plain claim because it is the later of the two buttons. The frame limit
        // keeps a stuck wheel from hanging the run; the loop then ends silently and the caller's
        // own checks have to fail.
        for (int i = 0; i < 2000 && !(spin->btClaim->activeSelf()); ++i) frame();
    }
    float restAngle() const { return spin->WheelAngle(); }

    SpinUIControl* spin = nullptr;
};

TEST_F(SpinPanelTest, ThePrizeTableOfTheSectors) {
    struct Row {
        int sector, gems, money, coins;
    };
    const std::vector<Row> table = {
        {0, 0, 0, 0},   {1, 0, 0, 0}, {2, 5, 0, 1},  {3, 0, 100, 0}, {4, 25, 0, 1},
        {5, 0, 100, 0}, {6, 5, 0, 1}, {7, 0, 50, 0}, {8, 0, 0, 0},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.sector);
        const SpinUIControl::Prize p = SpinUIControl::PrizeOf(r.sector);
        EXPECT_EQ(p.gems, r.gems);
        EXPECT_EQ(p.money, r.money);
        // The coin type matters only where something is paid: 1 goes with gems and 0 with money.
        // Sectors 0, 1 and 8 pay nothing, so their type is not compared.
        if (r.gems + r.money > 0) {
            EXPECT_EQ(p.coinType, r.coins);
        }
    }
}

TEST_F(SpinPanelTest, TheFreeSpinStopsExactlyOnTheDrawnSectorAndOffersTheDoubleClaimFirst) {
    open();
    EXPECT_TRUE(spin->btSpin->activeSelf());
    EXPECT_FALSE(spin->btSpinAds->activeSelf());
    EXPECT_EQ(spin->valueReward->text, "???");
    tap(spin->btSpin);
    EXPECT_TRUE(spin->block->activeSelf());
    EXPECT_FALSE(spin->btSpin->activeSelf());

    // Speed-up and full speed, then the slow-down is planned from where the wheel is.
    for (int i = 0; i < 1000 && spin->spinState != State::down; ++i) frame();
    ASSERT_EQ(spin->spinState, State::down);
    ASSERT_GE(spin->reward, 2);
    ASSERT_LE(spin->reward, 7);
    // An even stop from 720 degrees a second over 3 s covers 1080 degrees. That is added to the
    // current angle, cut down to whole turns, and the sector's angle goes on top. From 100 degrees
    // with sector 3: 1180 / 360 gives 3 turns, so the target is 1080 + 135 = 1215.
    const float expectedTarget = std::floor((3.0f * 720.0f * 0.5f + spin->lastAngle) / 360.0f) * 360.0f +
                                 static_cast<float>(spin->reward) * 45.0f;
    EXPECT_FLOAT_EQ(spin->targetAngle, expectedTarget);
    // Rounding to whole turns changes the distance, so the duration is recomputed as twice the
    // distance over the starting speed. In the same example, 1115 * 2 / 720 is about 3.1 s.
    EXPECT_FLOAT_EQ(spin->realTimeDecrease, (expectedTarget - spin->lastAngle) * 2.0f / 720.0f);

    // An even slow-down: the wheel's speed falls frame by frame and it never turns back.
    float previous = spin->lastAngle, previousStep = 1e9f, travelled = 0.0f;
    while (spin->spinState == State::down) {
        frame();
        float step = spin->WheelAngle() - previous;
        // The reported angle can wrap at a full turn: going from 350 to 10 gives -340, which
        // becomes 20. A small backward step such as -5 is left alone and fails the check below.
        if (step < -180.0f) step += 360.0f;
        EXPECT_GE(step, -0.01f);
        EXPECT_LE(step, previousStep + 0.01f);
        travelled += step;
        previous = spin->WheelAngle();
        previousStep = step;
    }
    EXPECT_NEAR(travelled, spin->targetAngle - spin->lastAngle, 0.5f);
    // Adding a full turn before the remainder copes with a slightly negative angle.
    EXPECT_NEAR(std::fmod(restAngle() + 360.0f, 360.0f), std::fmod(spin->reward * 45.0f, 360.0f), 0.01f);
    EXPECT_TRUE(spin->btClaimx2->activeSelf());
    EXPECT_FALSE(spin->btClaim->activeSelf()) << "the plain claim comes a second later";
    EXPECT_FALSE(spin->block->activeSelf());
    // 0.96 s and then 0.1 s more bracket the one-second delay of the plain claim from both sides.
    play(0.96f);
    EXPECT_FALSE(spin->btClaim->activeSelf());
    play(0.1f);
    EXPECT_TRUE(spin->btClaim->activeSelf());
}

TEST_F(SpinPanelTest, ThePlainAndTheDoubledClaimPayTheSectorOnceAndStoreIt) {
    for (bool doubled : {false, true}) {
        SCOPED_TRACE(doubled ? "doubled" : "plain");
        PlayerInfoManager::SetGems(0);
        PlayerInfoManager::SetMoney(0);
        open();
        tap(spin->btSpin);
        waitForPrize();
        // Must be read before the claim, which resets the drawn sector to 0. Sector 4, for
        // example, holds 25 gems: 25 for the plain claim, 50 for the doubled one.
        const SpinUIControl::Prize prize = SpinUIControl::PrizeOf(spin->reward);
        const int factor = doubled ? 2 : 1;
        tap(doubled ? spin->btClaimx2 : spin->btClaim);
        EXPECT_EQ(PlayerInfoManager::Gems(), prize.gems * factor);
        EXPECT_EQ(PlayerInfoManager::Money(), prize.money * factor);
        EXPECT_EQ(stored("Gems"), prize.gems * factor);
        EXPECT_EQ(stored("Money"), prize.money * factor) << "stored with the claim, below the save step";
        EXPECT_EQ(spin->rewardType, prize.coinType);
        EXPECT_TRUE(spin->btSpinAds->activeSelf()) << "the next spin costs a video";
        EXPECT_FALSE(spin->btClaim->activeSelf());
        EXPECT_FALSE(spin->btClaimx2->activeSelf());
        EXPECT_EQ(spin->reward, 0);
        // Both handlers are called directly, since their buttons are hidden by now and could not
        // be tapped.
        spin->ClickClaim();  // a second claim of the same spin
        spin->ClickClaimx2();
        frame();
        EXPECT_EQ(PlayerInfoManager::Gems(), prize.gems * factor) << "never paid twice";
        EXPECT_EQ(PlayerInfoManager::Money(), prize.money * factor);
        play(1.0f);
        int flying = 0;
        for (const auto& coin : spin->coinEffect) flying += coin->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(flying, content::rewards::kSpinCoins) << "one coin every 0.1 s";
        // The next pass builds a panel under the same name, so this one has to go first.
        world().destroy(*world().find(std::string(content::rewards::kSpinPanel)));
        frame();
    }
}

TEST_F(SpinPanelTest, AVideoThatFailsOrIsSkippedNeitherSpinsNorDoublesAndOneAnsweredTwiceCountsOnce) {
    struct Case {
        const char* name;
        Reward answer;
        // Whether the video counts as watched; the same flag decides both the doubling and the
        // paid spin.
        bool spins;
    };
    const std::vector<Case> cases = {
        {"closed early", Reward::ClosedEarly, false},
        {"failed to show", Reward::FailedToShow, false},
        {"never answers", Reward::Never, false},
        {"granted twice", Reward::GrantedTwice, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfoManager::SetGems(0);
        PlayerInfoManager::SetMoney(0);
        open();
        // The previous case left its own answer in the back end, so it is set back before the
        // prize is drawn.
        backEnd->reward = Reward::Granted;
        tap(spin->btSpin);
        waitForPrize();
        const SpinUIControl::Prize prize = SpinUIControl::PrizeOf(spin->reward);

        backEnd->reward = c.answer;
        tap(spin->btClaimx2);
        play(0.1f);
        // A refused video pays nothing at all, not even the plain prize. On sector 5 a double
        // grant gives 200 money, not 400, and a refusal gives 0.
        EXPECT_EQ(PlayerInfoManager::Gems(), c.spins ? prize.gems * 2 : 0);
        EXPECT_EQ(PlayerInfoManager::Money(), c.spins ? prize.money * 2 : 0);
        if (!c.spins) {
            EXPECT_TRUE(spin->btClaim->activeSelf()) << "the prize can still be claimed";
            // Without this claim the prize would stay open and the button for the next spin would
            // not be reached.
            tap(spin->btClaim);
        }
        ASSERT_TRUE(spin->btSpinAds->activeSelf());
        tap(spin->btSpinAds);
        play(0.1f);
        // The wheel turns and the blocking cover is up only after a granted video; otherwise the
        // panel must stay usable.
        EXPECT_EQ(spin->Turning(), c.spins);
        EXPECT_EQ(spin->block->activeSelf(), c.spins);
        world().destroy(*world().find(std::string(content::rewards::kSpinPanel)));
        frame();
    }
}

TEST_F(SpinPanelTest, ReopeningThePanelMakesTheNextSpinFree) {
    open();
    tap(spin->btSpin);
    waitForPrize();
    tap(spin->btClaim);
    ASSERT_TRUE(spin->btSpinAds->activeSelf());
    engine::GameObject& root = *world().find(std::string(content::rewards::kSpinPanel));
    // Switching the same panel off and on is enough to reset it: the free spin is back and the
    // wheel stands at zero again.
    root.setActive(false);
    root.setActive(true);
    EXPECT_TRUE(spin->btSpin->activeSelf());
    EXPECT_FALSE(spin->btSpinAds->activeSelf());
    EXPECT_NEAR(spin->WheelAngle(), 0.0f, 1e-3f);
}

TEST_F(SpinPanelTest, EverySectorFromTwoToSevenComesUpAndNoOther) {
    open();
    // A quick wheel: the slow-down still travels at least 270 degrees.
    spin->timeIncreaseSpeed = 0.04f;
    spin->timeSpin = 0.04f;
    spin->timeDecraseSpeed = 0.75f;
    std::map<int, int> seen;
    for (int i = 0; i < 120; ++i) {
        // Spins and resets are called directly instead of tapping, which skips claims and videos.
        // At 0.05 s a frame, the limit below allows 25 s for each spin.
        spin->SpinBtn(false);
        for (int f = 0; f < 500 && spin->spinState != State::reward; ++f) frame(0.05f);
        ASSERT_EQ(spin->spinState, State::reward);
        ++seen[spin->reward];
        EXPECT_NEAR(std::fmod(restAngle() + 360.0f, 360.0f), std::fmod(spin->reward * 45.0f, 360.0f), 0.01f);
        spin->OnResetSpin(false);
    }
    // Six different sectors, all within 2 to 7, means that each of them came up at least once.
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [sector, count] : seen) {
        EXPECT_GE(sector, 2);
        EXPECT_LE(sector, 7);
        // An even draw gives 120 / 6 = 20 hits per sector on average, with a standard deviation of
        // about 4. The bound of 8 is thus nearly three deviations below the average, which leaves
        // room for chance.
        EXPECT_GE(count, 8) << "sector " << sector << " of an even draw";
    }
}

}  // namespace
