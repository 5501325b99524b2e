/*
 * Checks how granted experience turns into levels, upgrade points and level events. The Levels
 * fixture writes starting values to the profile, builds the counters, the event hub and the
 * LevelManager in that order, and counts level-up effects. A test then grants experience and reads
 * the counters, the levels forwarded to LevelWatcher and the next threshold.
 */
#include <gtest/gtest.h>

#include <vector>

#include "economy/PlayerInfoManager.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/stats/LevelManager.hpp"
#include "quests/Achievement.hpp"
#include "quests/GameEventManager.hpp"

using namespace engine;
using Game::BaseProfile;
using Game::LevelManager;
using Game::PlayerInfoManager;
using Game::PlayerInfoType;

namespace {

// Records the levels the game event hub forwards.
class LevelWatcher : public Game::Achievement {
public:
    // Kept in the order of arrival, so a grant that passes several levels shows each one in turn.
    std::vector<int> levels;
    void GetLevelEvent(int level) override { levels.push_back(level); }
};

class Levels : public testkit::EngineTest {
protected:
    // The counters, the hub with one active achievement, then the level manager.
    void start(int storedLevel = 1, int storedExperience = 0, int vipLevel = 0, int expForFirstLevel = 1000) {
        // The profile is filled first because the components take their starting values from it;
        // the LevelManager works out its first threshold on waking.
        BaseProfile::StoreValue(std::int32_t{storedLevel}, "LvLPlayerInfo");
        BaseProfile::StoreValue(std::int32_t{storedExperience}, "ExperiencePlayerInfo");
        BaseProfile::StoreValue(std::int32_t{vipLevel}, "VipLvLPlayerInfo");
        counters = &object("Counters").addComponent<PlayerInfoManager>();
        GameObject& hubObject = object("Hub");
        hub = &hubObject.addComponent<Game::GameEventManager>();
        watcher = &hubObject.addComponent<LevelWatcher>();
        hub->activeAchievements.emplace_back(watcher);
        GameObject& levelObject = object("Levels");
        // Kept inactive while the component is added, since waking at once would compute the
        // threshold from the default base instead of the one given here.
        levelObject.setActive(false);
        levels = &levelObject.addComponent<LevelManager>();
        levels->ExpForFirstLevel = expForFirstLevel;  // scene data, before it wakes
        levelObject.setActive(true);
        levels->OnLevelUpAction.add([this] { ++effects; });
    }
    // Reads the live counter rather than the profile, so the tests check the stored values
    // separately.
    int value(PlayerInfoType type) const { return counters->GetInfoValue(type); }

    PlayerInfoManager* counters = nullptr;
    Game::GameEventManager* hub = nullptr;
    LevelWatcher* watcher = nullptr;
    LevelManager* levels = nullptr;
    int effects = 0;
};

// Each level adds a tenth and drops the fraction before the next step. From 1610 at level 5 this
// gives 1771, 1948, 2142, 2356 and 2591 at level 10, whereas raising 1.1 to the tenth power in one
// go would give 2593.
TEST_F(Levels, TheThresholdCurve) {
    start();
    struct Row {
        int level;
        int threshold;
    };
    const Row rows[] = {{0, 1000},  {1, 1100},  {2, 1210},   {3, 1331},   {4, 1464},    {5, 1610},
                        {10, 2591}, {20, 6715}, {30, 17409}, {40, 45145}, {49, 106443}, {50, 117087}};
    for (const Row& r : rows) EXPECT_EQ(levels->CalculateExpForLvl(r.level, 1000), r.threshold) << "level " << r.level;
    long long total = 0;
    for (int level = 1; level < 50; ++level) total += levels->CalculateExpForLvl(level, 1000);
    EXPECT_EQ(total, 1160076) << "from level 1 to level 50";
    EXPECT_EQ(levels->ExpForNextLevel, 1100) << "set from the stored level on waking";
}

TEST_F(Levels, ALargeGrantPassesSeveralLevelsCarryingTheSurplus) {
    start(1, 1000);
    // 1000 + 2000 = 3000; taking 1100 for level 1 leaves 1900, and taking 1210 for level 2 leaves
    // 690. That is below the 1331 needed at level 3, so the loop stops there.
    levels->AddExperience(2000, false);
    EXPECT_EQ(value(PlayerInfoType::LvL), 3);
    EXPECT_EQ(value(PlayerInfoType::Experience), 690);
    EXPECT_EQ(value(PlayerInfoType::UpgradePoints), 2);
    EXPECT_EQ(watcher->levels, (std::vector<int>{2, 3}));
    EXPECT_EQ(effects, 2);
    EXPECT_EQ(levels->ExpForNextLevel, 1331);
    EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>("LvLPlayerInfo", 0), 3) << "the level is stored";
    EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>("UpgradePointsPlayerInfo", 0), 2);
}

TEST_F(Levels, TheVipBonusAppliesOnceToTheGrantedAmount) {
    start(1, 0, 5);  // +100 % experience
    // The bonus doubles 600 to 1200, and 1100 of it pays for the level. If the remaining 100 went
    // through the bonus again, the counter would read 200.
    levels->AddExperience(600, true);
    EXPECT_EQ(value(PlayerInfoType::LvL), 2) << "1200 passes the 1100 threshold";
    EXPECT_EQ(value(PlayerInfoType::Experience), 100) << "the surplus is added without the bonus";
    levels->AddExperience(100, false);
    EXPECT_EQ(value(PlayerInfoType::Experience), 200);
}

TEST_F(Levels, AGrantIsClampedToTheCounterBeforeLevelsAreCounted) {
    start();
    // The counter holds at most 1000000. The 47 thresholds from level 1 to level 47 take 956866 of
    // it, and the remaining 43134 is too little for level 48. The rest of the grant is lost.
    levels->AddExperience(2000000, false);
    EXPECT_EQ(value(PlayerInfoType::LvL), 48);
    EXPECT_EQ(value(PlayerInfoType::Experience), 43134);
    EXPECT_EQ(value(PlayerInfoType::UpgradePoints), 47);
}

TEST_F(Levels, AtTheMaximumLevelACrossingStillPaysAPointAndRaisesTheEvent) {
    start(50, 0);
    EXPECT_EQ(levels->ExpForNextLevel, 117087);
    // 117100 - 117087 leaves 13. The level stays at 50, but the crossing still costs experience,
    // pays one point and announces level 50 again.
    levels->AddExperience(117100, false);
    EXPECT_EQ(value(PlayerInfoType::LvL), 50);
    EXPECT_EQ(value(PlayerInfoType::Experience), 13);
    EXPECT_EQ(value(PlayerInfoType::UpgradePoints), 1);
    EXPECT_EQ(watcher->levels, (std::vector<int>{50}));
    EXPECT_EQ(levels->ExpForNextLevel, 117087);
}

// Scene data with a curve base of 0 would give thresholds of 0, and a grant
// would level up for ever; a threshold counts as at least 1.
TEST_F(Levels, AThresholdBelowOneCountsAsOneSoAGrantEnds) {
    start(1, 0, 0, 0);
    EXPECT_EQ(levels->ExpForNextLevel, 1);
    // With a threshold of 1, the five points pay for five levels, from 1 to 6.
    levels->AddExperience(5, false);
    EXPECT_EQ(value(PlayerInfoType::LvL), 6) << "one level per point of experience";
    EXPECT_EQ(value(PlayerInfoType::Experience), 0);
    EXPECT_EQ(levels->ExpForNextLevel, 1);
}

TEST_F(Levels, WithoutTheHubALevelUpStillPays) {
    start();
    // The watcher sits on the same object and goes with the hub, so neither pointer may be used
    // after this.
    world().destroyNow(hub->gameObject());
    levels->LevelUp();
    EXPECT_EQ(value(PlayerInfoType::LvL), 2);
    EXPECT_EQ(effects, 1);
}

}  // namespace
