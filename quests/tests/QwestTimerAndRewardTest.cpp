/*
 * Checks the quest countdown by driving the timer directly, and reward payments by comparing the
 * player's counters, the log lines and the stored value before and after. The countdown tests give
 * the timer a quest that was never started, which keeps the hub's own handling of time quests out
 * of the picture. The reward tests need the counters and levels in the scene first, and then pay
 * either straight from a reward or by completing a quest.
 */
#include <gtest/gtest.h>

#include "QuestWorld.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "engine/io/Preferences.hpp"
#include "player/stats/LevelManager.hpp"
#include "quests/rewards/UniversalReward.hpp"

using namespace questtest;
using Game::PlayerInfoManager;
using Game::PlayerInfoType;
using Game::GlobalComponent::Qwest::UniversalReward;

namespace {

class Countdown : public QuestWorld {
protected:
    void SetUp() override {
        ShipQuests({MakeQuest("T")});
        WakeHub();
        quest = Quest("T");
    }
    QwestPtr quest;
};

TEST_F(Countdown, ShowsMinutesAndSecondsRoundedDown) {
    timer->StartCountdown(90.0f, quest);
    EXPECT_EQ(timerText->text, "01:30");
    Frames(1);
    // One frame takes the time just below 90 seconds, and rounding down already shows 01:29.
    EXPECT_EQ(timerText->text, "01:29");
    timer->EndCountdown();
    timer->StartCountdown(5.5f, quest);
    // The text follows on the next frame: 5.5 plus 30 is 35.5, and a little less after one frame,
    // shown as 00:35.
    timer->AddAdditionalTime(30.0f);
    Frames(1);
    EXPECT_EQ(timerText->text, "00:35");
}

TEST_F(Countdown, AShareOfTheStartingTimeIsAddedAndLoggedInWholeSeconds) {
    timer->StartCountdown(90.0f, quest);
    // The share is taken of the starting time: a quarter of 90 is 22.5, which makes 112.5 on the
    // timer and 22 in the log.
    timer->AddAdditionalTimeOfProcentMaxTime(0.25f);
    EXPECT_FLOAT_EQ(timer->currentTimerValue, 112.5f);
    EXPECT_EQ(LogLines().back(), "+22 seconds");
}

TEST_F(Countdown, RunningOutWithAQuestNoLongerActiveOnlyStops) {
    timer->StartCountdown(0.04f, quest);  // the quest was never started
    Frames(4);
    EXPECT_FALSE(timer->countdown);
    EXPECT_TRUE(hub->ActiveQwests.empty());
    EXPECT_TRUE(LogLines().empty()) << "no failure line for a quest that is not active";
}

TEST_F(Countdown, CancellingTheQuestOfTheCountdownEndsIt) {
    timer->StartCountdown(10.0f, quest);
    // Cancelling a different quest must leave the countdown running, so the timer has to compare
    // the quest with its own.
    timer->QwestCanceled(MakeQuest("Other"));
    EXPECT_TRUE(timer->countdown);
    timer->QwestCanceled(quest);
    EXPECT_FALSE(timer->countdown);
    EXPECT_FALSE(timerText->gameObject().activeSelf());
}

// The arguments are amount, VIP level and percent per level: 1000 at level 2 and 10 percent gives
// 200 extra. Level 0 leaves the extra out, and a fraction such as 1.5 is kept in the text.
TEST(RewardText, TheVipExtraFollowsTheAmount) {
    EXPECT_EQ(UniversalReward::AmountText(1000, 0, 10.0f), "1000");
    EXPECT_EQ(UniversalReward::AmountText(1000, 2, 10.0f), "1000 + 200");
    EXPECT_EQ(UniversalReward::AmountText(15, 1, 10.0f), "15 + 1.5");
}

// The player's counters and levels in the scene, for the payments.
class Rewards : public QuestWorld {
protected:
    // The hub is not woken here; a test that needs quests ships them and wakes it itself.
    void SetUp() override {
        engine::GameObject& player = scene->createObject("PlayerInfo");
        counters = &player.addComponent<PlayerInfoManager>();
        levels = &player.addComponent<Game::LevelManager>();
    }
    // Both pointers borrow components that the scene owns.
    PlayerInfoManager* counters = nullptr;
    Game::LevelManager* levels = nullptr;
};

TEST_F(Rewards, MoneyAndExperienceArePaidAndAnnounced) {
    // The starting balance is read first, so the check holds whatever money a new player has.
    const int money = counters->GetInfoValue(PlayerInfoType::Money);
    UniversalReward reward;
    reward.MoneyReward = 1000;
    reward.ExperienceReward = 50;
    EXPECT_TRUE(reward.IsHaveReward());
    reward.GiveReward();
    EXPECT_EQ(counters->GetInfoValue(PlayerInfoType::Money), money + 1000);
    EXPECT_EQ(counters->GetInfoValue(PlayerInfoType::Experience), 50);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"1000 money", "+50 EXP"}));
    EXPECT_EQ(Stored("MoneyPlayerInfo"),
              "{\"$content\":" + std::to_string(money + 1000) + ",\"$type\":\"System.Int32\"}");
}

TEST_F(Rewards, AVipPlayerGetsTheBonusOnMoneyButNotOnGems) {
    counters->InfoItems[PlayerInfoType::VipLvL].SetValue(2);
    const int money = counters->GetInfoValue(PlayerInfoType::Money);
    const int gems = counters->GetInfoValue(PlayerInfoType::Gems);
    // The percentage is read from the counter itself, so the test follows the configured value.
    const float perLevel = counters->InfoItems[PlayerInfoType::Money].vipMultipler;
    UniversalReward reward;
    reward.MoneyReward = 1000;
    reward.GiveReward();
    // The cast drops any fraction, as the money counter holds whole numbers.
    const int bonus = static_cast<int>(perLevel * 2.0f * 1000.0f / 100.0f);
    EXPECT_EQ(counters->GetInfoValue(PlayerInfoType::Money), money + 1000 + bonus);
    EXPECT_EQ(LogLines().back(), "1000 + " + std::to_string(bonus) + " money");
    // The same 1000 now goes to the gems counter, which gains exactly that amount with no bonus on
    // top.
    reward.RewardInGems = true;
    reward.GiveReward();
    EXPECT_EQ(counters->GetInfoValue(PlayerInfoType::Gems), gems + 1000);
    EXPECT_EQ(LogLines().back(), "+1000 + " + std::to_string(bonus) + " Gems");
}

TEST_F(Rewards, ARewardOfNothingPaysAndWritesNothing) {
    UniversalReward reward;
    EXPECT_FALSE(reward.IsHaveReward());
    reward.GiveReward();
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(Rewards, ACompletedQuestPaysItsReward) {
    QwestPtr q = MakeQuest("Paid");
    // Set before shipping, so the reward has to survive the trip through the definitions to be
    // paid.
    q->Rewards.MoneyReward = 300;
    ShipQuests({q});
    WakeHub();
    const int money = counters->GetInfoValue(PlayerInfoType::Money);
    hub->StartQwest(Quest("Paid"));
    Advance(Quest("Paid"));
    EXPECT_EQ(counters->GetInfoValue(PlayerInfoType::Money), money + 300);
    // The payment line comes after the completion line.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"'Paid title' starting.", "'Paid title' complete!", "300 money"}));
}

}  // namespace
