/*
 * Plays the daily bonus as the player meets it: the game starts, the panel opens, a claim button
 * is tapped, and the money, gems and stored values are compared. What links one start to the next
 * is kept in the saved profile and not in the manager, which startGame destroys and builds anew:
 * BonusIndex holds the next step, and the tests clear BonusReceiving to be offered a bonus again.
 * Two clocks are at work: wallClock moves the calendar day, while play() runs the frames in which
 * the panel waits, opens and reveals its days.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardsFixture.hpp"
#include "content/rewards/DailyBonusPanel.hpp"
#include "content/rewards/RewardPopup.hpp"
#include "economy/ReceiveResourcePanel.hpp"
#include "economy/rewards/BonusInfoPanelManager.hpp"
#include "economy/rewards/DailyBonusUIButton.hpp"
#include "economy/rewards/DailyBonusesManager.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/app/GameplayUtils.hpp"

namespace {

using Game::DailyBonusesManager;
using Game::PlayerInfoManager;
using rewardstest::Reward;

class DailyBonusPanelTest : public rewardstest::RewardsTest {
protected:
    DailyBonusPanelTest() { popup = &content::rewards::buildRewardPopup(*scene); }
    // An open panel pauses the game, and some tests end with it still open.
    ~DailyBonusPanelTest() override { Game::GameplayUtils::ResumeGame(); }

    // The game scene starts: a fresh manager, which looks after 1.5 s.
    DailyBonusesManager& startGame(float wait = 1.6f) {
        // The panel is looked up by name, so the old one has to be gone before a new one is built;
        // the frame in between lets the destruction take effect. On the first start there is
        // nothing to remove.
        if (engine::GameObject* old = world().find(std::string(content::rewards::kDailyBonusPanel))) {
            world().destroy(*old);
            frame();
        }
        // The previous start may have ended with its panel open and the game paused.
        Game::GameplayUtils::ResumeGame();
        manager = &content::rewards::buildDailyBonusPanel(*scene);
        // The default of 1.6 s is just past the panel's delay, so shown() can be asked as soon as
        // this returns.
        play(wait);
        return *manager;
    }
    bool shown() const { return manager->m_ViewPanel->activeSelf(); }
    engine::GameObject& claimButton(bool x2) {
        return *world().find(std::string(content::rewards::kDailyBonusPanel) +
                             (x2 ? "/Panel/ClaimX2Button" : "/Panel/ClaimButton"));
    }
    // A day is 86,400 seconds. A negative count sets the clock back, and no frames run here.
    void nextDays(int days) { wallClock.advance(days * 86400.0); }

    Game::ReceiveResourcePanel* popup = nullptr;
    DailyBonusesManager* manager = nullptr;
};

TEST_F(DailyBonusPanelTest, TheLadderComesOncePerCalendarDayTakesTheNextStepAndWraps) {
    // The game's ladder: 500, 1000 money, 5 gems, 2000 money, 10 gems, 3000 money, 25 gems.
    struct Start {
        const char* what;
        int daysLater;
        bool shown;
        int money, gems;  // after claiming, when shown
        // The step stored for the next claim; it goes back to 0 after the seventh.
        int nextStep;
    };
    // Each row builds on the one before: daysLater counts from the previous row, and money and
    // gems are running totals. Money goes 500, then 500 + 1000 = 1500, then + 2000 = 3500, + 3000
    // = 6500, and after the wrap + 500 = 7000.
    const std::vector<Start> calendar = {
        {"first start ever: step 0", 0, true, 500, 0, 1},
        {"again the same day", 0, false, 500, 0, 1},
        {"the next day: step 1", 1, true, 1500, 0, 2},
        {"three days missed: the next step, not step 0", 4, true, 1500, 5, 3},
        {"clock set back a day: no second bonus", -1, false, 1500, 5, 3},
        {"back on the claimed day", 1, false, 1500, 5, 3},
        {"step 3", 1, true, 3500, 5, 4},
        {"step 4", 1, true, 3500, 15, 5},
        {"step 5", 1, true, 6500, 15, 6},
        {"step 6, the last", 1, true, 6500, 40, 0},
        {"wrapped to step 0", 1, true, 7000, 40, 1},
    };
    for (const Start& s : calendar) {
        SCOPED_TRACE(s.what);
        // The clock has to move before the start, since the new manager compares the day once its
        // wait is over.
        nextDays(s.daysLater);
        startGame();
        ASSERT_EQ(shown(), s.shown);
        if (s.shown) {
            EXPECT_EQ(engine.time().scale(), 0.0f) << "the panel pauses the game";
            tap(claimButton(false));
            EXPECT_FALSE(shown());
        }
        EXPECT_EQ(PlayerInfoManager::Money(), s.money);
        EXPECT_EQ(PlayerInfoManager::Gems(), s.gems);
        EXPECT_EQ(stored("Money"), s.money) << "paid and stored at once";
        EXPECT_EQ(stored("Gems"), s.gems);
        // The fallback of -1 is no valid step, so a missing entry cannot pass for step 0.
        EXPECT_EQ(Game::BaseProfile::ResolveValue<std::int32_t>("BonusIndex", -1), s.nextStep);
    }
}

TEST_F(DailyBonusPanelTest, ThePanelWaitsASecondAndAHalfAndTheDaysAppearInAWave) {
    // 1.4 s is just short of the delay; the 0.2 s that follow bring it to 1.6 s, just past it.
    startGame(1.4f);
    EXPECT_FALSE(shown());
    play(0.2f);
    ASSERT_TRUE(shown());
    int revealed = 0;
    for (const auto& day : manager->listDailyReward) revealed += day->m_Holder->activeSelf() ? 1 : 0;
    EXPECT_EQ(revealed, 1) << "the first day at once";
    // The open panel holds the game's time scale at 0, so the wave has to advance without scaled
    // time.
    play(0.32f);
    revealed = 0;
    for (const auto& day : manager->listDailyReward) revealed += day->m_Holder->activeSelf() ? 1 : 0;
    EXPECT_EQ(revealed, 2);
    play(2.0f);
    for (const auto& day : manager->listDailyReward) EXPECT_TRUE(day->m_Holder->activeSelf());
}

TEST_F(DailyBonusPanelTest, DaysTakenAreTickedTodayIsInColourAndDaysAheadAreGrey) {
    // With step 2 stored and nothing claimed today, days 0 and 1 are taken, day 2 is today's and
    // days 3 to 6 lie ahead.
    Game::BaseProfile::StoreValue(std::int32_t{2}, "BonusIndex");
    // Long enough for the whole wave: the test above finds all the days out after 3.92 s.
    startGame(4.0f);
    ASSERT_TRUE(shown());
    const auto& days = manager->listDailyReward;
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(days[i]->m_Checkmark->activeSelf()) << i;
        EXPECT_FALSE(days[i]->m_Icon->gameObject().activeSelf()) << i;
    }
    EXPECT_FALSE(days[2]->m_Checkmark->activeSelf());
    EXPECT_TRUE(days[2]->m_Icon->gameObject().activeSelf());
    EXPECT_EQ(days[2]->m_GrayTarget, 0.0f);
    for (int i = 3; i < 7; ++i) EXPECT_EQ(days[i]->m_GrayTarget, 1.0f) << i;
}

TEST_F(DailyBonusPanelTest, TheDoubledClaimPaysTwiceTheGemsAndTheGemsPopupSaysSo) {
    // The last step, so one claim checks both the doubling, 2 x 25 = 50, and the wrap to step 0.
    Game::BaseProfile::StoreValue(std::int32_t{6}, "BonusIndex");  // 25 gems
    startGame();
    tap(claimButton(true));
    EXPECT_EQ(PlayerInfoManager::Gems(), 50);
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_TRUE(popup->popup->activeSelf());
    EXPECT_EQ(popup->valueText->text, "50");
    EXPECT_TRUE(popup->gemImg->activeSelf());
    EXPECT_FALSE(popup->dollarImg->activeSelf());
    EXPECT_EQ(Game::BaseProfile::ResolveValue<std::int32_t>("BonusIndex", -1), 0) << "wrapped";
}

TEST_F(DailyBonusPanelTest, AVideoThatFailsPaysNothingAndOneAnsweringLateOrTwicePaysOnce) {
    struct Case {
        const char* name;
        Reward answer;
        int money;
    };
    const std::vector<Case> cases = {
        {"closed early", Reward::ClosedEarly, 0},
        {"failed to show", Reward::FailedToShow, 0},
        {"granted twice", Reward::GrantedTwice, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Step, claim day and money are reset so that every case is offered the same 500; a
        // doubled claim then pays 1000, and a second grant must not make it 2000.
        Game::BaseProfile::StoreValue(std::int32_t{0}, "BonusIndex");
        Game::BaseProfile::StoreValue(std::int64_t{0}, "BonusReceiving");
        PlayerInfoManager::SetMoney(0);
        startGame();
        // The answer is chosen before the tap, because the tap is what asks for the video.
        backEnd->reward = c.answer;
        tap(claimButton(true));
        play(0.1f);
        EXPECT_EQ(PlayerInfoManager::Money(), c.money);
        EXPECT_EQ(shown(), c.money == 0) << "the panel stays open until a claim";
    }

    // A video that answers only after the plain claim was taken.
    Game::BaseProfile::StoreValue(std::int64_t{0}, "BonusReceiving");
    PlayerInfoManager::SetMoney(0);
    startGame();
    // The video stays unanswered, so the plain claim is tapped while the doubled one is still
    // pending.
    backEnd->reward = Reward::Never;
    tap(claimButton(true));
    tap(claimButton(false));
    // The last case above claimed step 0, and BonusIndex was not reset since, so this is step 1's
    // 1000 and not a doubled 500.
    EXPECT_EQ(PlayerInfoManager::Money(), 1000) << "step 1, plain";
    ads->isGetReward = true;  // the late grant
    play(0.1f);
    EXPECT_EQ(PlayerInfoManager::Money(), 1000) << "never paid twice";
}

TEST_F(DailyBonusPanelTest, AStoredStepBeyondAShortenedLadderStartsOver) {
    Game::BaseProfile::StoreValue(std::int32_t{9}, "BonusIndex");
    startGame();
    ASSERT_TRUE(shown());
    // Step 9 is past the last step, 6. It starts over at 0 and is not wrapped by remainder, which
    // would give 9 - 7 = 2.
    EXPECT_EQ(manager->todayBonusIndex, 0);
    tap(claimButton(false));
    EXPECT_EQ(PlayerInfoManager::Money(), 500);
    EXPECT_EQ(Game::BaseProfile::ResolveValue<std::int32_t>("BonusIndex", -1), 1);
}

TEST_F(DailyBonusPanelTest, TappingADaySelectsIt) {
    startGame(4.0f);
    Game::DailyBonusUIButton& first = *manager->listDailyReward[0];
    Game::DailyBonusUIButton& second = *manager->listDailyReward[1];
    tap(first.gameObject());
    tap(second.gameObject());
    // Only one day is selected at a time: the second tap enlarges its day to 1.1 and brings the
    // first back to 1.0.
    EXPECT_EQ(manager->currentSelected.get(), &second);
    EXPECT_FLOAT_EQ(second.transform().localScale().x, 1.1f);
    EXPECT_FLOAT_EQ(first.transform().localScale().x, 1.0f);
}

TEST_F(DailyBonusPanelTest, TheQuestRewardRowsAreClearedWhenShown) {
    engine::GameObject& rows = object("Rows");
    rows.createChild("Row", true);
    rows.createChild("Row", true);
    Game::BonusInfoPanelManager& info = object("BonusInfo").addComponent<Game::BonusInfoPanelManager>();
    info.ContentContainer = &rows;
    ASSERT_EQ(Game::BonusInfoPanelManager::Instance(), &info) << "found in the scene";
    // An empty reward list adds no rows, so whatever is left afterwards would be an old one. The
    // children are counted a frame later, once their removal has taken effect.
    info.ShowInfo({}, true);
    frame();
    EXPECT_EQ(rows.transform().childCount(), 0u);
}

}  // namespace
