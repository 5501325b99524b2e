/*
 * Tests the life of the player's counters: they are loaded from the profile store when the manager
 * is added, held within their ranges, announced to listeners on change and written back. Writing
 * happens in two ways, at once when a gain has grown far enough past the last store, and for
 * everything together on pause, quit or the end of a menu or game scene. Stored values have to be
 * prepared before the manager is created, because it loads them as it comes up. The fixtures widen
 * step by step from one host, to a host that changes scenes, to hosts restarted on the same
 * folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "economy/PlayerInfoManager.hpp"
#include "engine/core/Error.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"

using Game::BaseProfile;
using Game::PlayerInfoManager;
using Game::PlayerInfoType;
using Item = Game::PlayerInfoManager::InfoItem;

namespace {

class Counters : public engine::testkit::EngineTest {
protected:
    // Creates the manager on the first call and not in the constructor, so a test can fill the
    // store beforehand. Values written after that call would not be loaded.
    PlayerInfoManager& manager() {
        if (!manager_) manager_ = &object("Counters").addComponent<PlayerInfoManager>();
        return *manager_;
    }
    // Reads the store directly, past the manager, to tell what is saved from what is only in
    // memory. A missing key gives -999, a number that no test expects.
    int stored(const std::string& name) { return BaseProfile::ResolveValue(name + "PlayerInfo", -999); }

    PlayerInfoManager* manager_ = nullptr;
};

TEST_F(Counters, AFreshProfileStartsAtTheStartValuesAndStoresThem) {
    PlayerInfoManager& m = manager();
    EXPECT_EQ(PlayerInfoManager::Instance(), &m);
    // Walks the described enum instead of a written list, so a counter added to the enum is
    // checked too. Only LvL starts at 1, the others at 0.
    for (const auto& member : DescribeEnum(PlayerInfoType{}).members) {
        const int expected = member.value == PlayerInfoType::LvL ? 1 : 0;
        EXPECT_EQ(m.GetInfoValue(member.value), expected) << member.name;
        EXPECT_EQ(stored(std::string(member.name)), expected) << member.name;
    }
    EXPECT_EQ(PlayerInfoManager::InfoKey(PlayerInfoType::TotalTimeOnShopScene), "TotalTimeOnShopScenePlayerInfo");
}

TEST_F(Counters, StoredValuesAreClampedIntoTheirRangesWhenLoaded) {
    BaseProfile::StoreValue(70, "LvLPlayerInfo");
    BaseProfile::StoreValue(9, "VipLvLPlayerInfo");
    BaseProfile::StoreValue(-5, "MoneyPlayerInfo");
    BaseProfile::StoreValue(-2'000'000, "TotalSpentMoneyPlayerInfo");
    BaseProfile::StoreValue(INT32_MIN, "UpgradePointsPlayerInfo");
    PlayerInfoManager& m = manager();
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::LvL), 50);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::VipLvL), 5);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::Money), 0);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::TotalSpentMoney), -1'000'000);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::UpgradePoints), 0);
    const Item& level = *m.InfoItems.Find(PlayerInfoType::LvL);
    // The change is taken from the stored number before clamping: 70 minus the start value 1 is
    // 69, although the level itself ends at 50.
    EXPECT_EQ(level.lastValueChange, 69) << "stored minus start";
    EXPECT_EQ(level.lastSavedValue, 1) << "stays at the start value";
}

// The manager that came first stays the instance. The later one takes its whole object with it, so
// anything else on that object would go too.
TEST_F(Counters, ASecondManagerDestroysItsOwnObject) {
    PlayerInfoManager& first = manager();
    engine::GameObject& second = object("Second");
    second.addComponent<PlayerInfoManager>();
    frame();
    EXPECT_EQ(PlayerInfoManager::Instance(), &first);
    EXPECT_EQ(world().find("Second"), nullptr);
}

TEST_F(Counters, ChangesAddTheVipBonusAndClampMaxFirst) {
    // Stored before manager() is called, because the bonus of the items below follows the level of
    // the live manager.
    BaseProfile::StoreValue(3, "VipLvLPlayerInfo");
    PlayerInfoManager& m = manager();
    struct Row {
        PlayerInfoType type;
        int start;
        int amount;
        bool vip;
        int expected;
        int lastChange;
    };
    // At VIP level 3 money gains 30 percent and experience 60, so 1000 becomes 1300 or 1600. The
    // bonus also enlarges a loss: -100 becomes -130, and 5000 falls to 4870. When the result is
    // clamped, the last change keeps the amount asked for: 2,146,999,000 plus 5000 stops at
    // 2,147,000,000 but records 5000. In the sixth row the plain sum would exceed an int.
    const Row rows[] = {
        {PlayerInfoType::Money, 0, 1000, true, 1300, 1300},
        {PlayerInfoType::Experience, 0, 1000, true, 1600, 1600},
        {PlayerInfoType::Money, 0, 1000, false, 1000, 1000},
        {PlayerInfoType::Money, 2'146'999'000, 5000, false, 2'147'000'000, 5000},
        {PlayerInfoType::Money, 100, -1000, false, 0, -1000},
        {PlayerInfoType::Money, 2'146'999'000, 2'000'000'000, false, 2'147'000'000, 2'000'000'000},
        {PlayerInfoType::Money, 5000, -100, true, 4870, -130},
    };
    for (const Row& row : rows) {
        // Works on a copy, so the shared table of default values stays unchanged for the next row.
        Item item = Item::CopyOf(*PlayerInfoManager::ItemDefaultValues().Find(row.type));
        item.SetValue(row.start);
        item.ChangeCurrentValue(row.amount, row.vip);
        EXPECT_EQ(item.Value(), row.expected) << row.amount;
        EXPECT_EQ(item.lastValueChange, row.lastChange) << row.amount;
    }
    (void)m;
}

TEST_F(Counters, TheNewGameResetKeepsTheTotalsAndGivesBackEveryReceivedGem) {
    BaseProfile::StoreValue(40, "GemsPlayerInfo");
    BaseProfile::StoreValue(300, "AllReceivedGemsPlayerInfo");
    BaseProfile::StoreValue(12000, "MoneyPlayerInfo");
    BaseProfile::StoreValue(7, "LvLPlayerInfo");
    BaseProfile::StoreValue(-500, "TotalSpentMoneyPlayerInfo");
    BaseProfile::StoreValue(-8, "TotalExchangedGemsPlayerInfo");
    PlayerInfoManager& m = manager();
    PlayerInfoManager::ClearPlayerInfo();
    // Not the 40 that were left and not 0: the reset sets the gems to the total ever received.
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::Gems), 300);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::Money), 0);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::LvL), 1);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::AllReceivedGems), 300);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::TotalSpentMoney), -500);
    // Goes back to 0, unlike the spent money above, so the word Total in a name does not tell
    // whether a counter survives the reset.
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::TotalExchangedGems), 0);
    EXPECT_EQ(stored("Gems"), 300);
}

// With no manager there are no values in memory. The reset removes the key of a counter that
// starts over, leaves the kept totals alone and writes the gems from their received total.
TEST_F(Counters, TheResetWithoutALiveManagerOnlyTouchesTheStore) {
    BaseProfile::StoreValue(300, "AllReceivedGemsPlayerInfo");
    BaseProfile::StoreValue(50, "UpgradePointsPlayerInfo");
    BaseProfile::StoreValue(77, "TotalTimeOnMenuScenePlayerInfo");
    PlayerInfoManager::ClearPlayerInfo();
    EXPECT_FALSE(BaseProfile::HasKey("UpgradePointsPlayerInfo"));
    EXPECT_EQ(stored("TotalTimeOnMenuScene"), 77);
    EXPECT_EQ(stored("Gems"), 300);
    // The manager is created only here, so 300 must have come from the store.
    EXPECT_EQ(manager().GetInfoValue(PlayerInfoType::Gems), 300);
}

TEST_F(Counters, TheStaticPropertiesNeedTheLiveManager) {
    // Without a manager both reading and writing throw. They do not fall back to the store or to a
    // default.
    EXPECT_THROW(PlayerInfoManager::Money(), engine::Error);
    EXPECT_THROW(PlayerInfoManager::SetGems(3), engine::Error);
    manager();
    struct Row {
        // The accessors are static, so plain function pointers can hold them and one loop can test
        // every pair.
        void (*set)(int);
        int (*get)();
        int written;
        int read;
    };
    // The first four rows write a value outside the range and read back the nearest limit, such as
    // level 0 that becomes 1. The last two are within range and come back unchanged, including the
    // negative total.
    const Row rows[] = {
        {&PlayerInfoManager::SetVipLevel, &PlayerInfoManager::VipLevel, 9, 5},
        {&PlayerInfoManager::SetLevel, &PlayerInfoManager::Level, 0, 1},
        {&PlayerInfoManager::SetMoney, &PlayerInfoManager::Money, -40, 0},
        {&PlayerInfoManager::SetGems, &PlayerInfoManager::Gems, 2'000'000, 1'000'000},
        {&PlayerInfoManager::SetTotalSpentGems, &PlayerInfoManager::TotalSpentGems, -30, -30},
        {&PlayerInfoManager::SetUpgradePoints, &PlayerInfoManager::UpgradePoints, 4, 4},
    };
    for (const Row& r : rows) {
        r.set(r.written);
        EXPECT_EQ(r.get(), r.read) << r.written;
    }
}

TEST_F(Counters, EveryChangeCallsTheCountersListenersOnceWithTheNewValue) {
    PlayerInfoManager& m = manager();
    std::vector<int> money, gems;
    m.AddOnValueChangedEvent(PlayerInfoType::Money, [&](int v) { money.push_back(v); });
    m.AddOnValueChangedEvent(PlayerInfoType::Gems, [&](int v) { gems.push_back(v); });
    // From 0 the counter goes to 250, is set to 100, and is then lowered by 1000, which stops at
    // 0. Listeners get the value after clamping, and setting notifies them just as changing does.
    m.ChangeInfoValue(PlayerInfoType::Money, 250, false);
    m.SetInfoValue(PlayerInfoType::Money, 100);
    m.ChangeInfoValue(PlayerInfoType::Money, -1000, false);
    EXPECT_EQ(money, (std::vector<int>{250, 100, 0})) << "clamped values, a call per change";
    EXPECT_TRUE(gems.empty());
}

// A listener removed while added twice: the first one goes, the order of the
// others stays.
struct Recorder {
    // A and B have to be plain functions, which can be compared when a listener is removed. They
    // can carry no state, so they record their calls in this shared list.
    static std::vector<char>& calls() {
        static std::vector<char> c;
        return c;
    }
    static void A(int) { calls().push_back('A'); }
    static void B(int) { calls().push_back('B'); }
};

TEST_F(Counters, RemovingTakesOutTheFirstEqualListener) {
    PlayerInfoManager& m = manager();
    // The list is static and outlives a single test, for instance when the tests are repeated in
    // one process.
    Recorder::calls().clear();
    m.AddOnValueChangedEvent(PlayerInfoType::Gems, &Recorder::A);
    m.AddOnValueChangedEvent(PlayerInfoType::Gems, &Recorder::B);
    m.AddOnValueChangedEvent(PlayerInfoType::Gems, &Recorder::A);
    // From A, B, A the first A goes and B, A remains. Taking out the last one would leave A, B, so
    // the call order shows which entry was removed.
    EXPECT_TRUE(m.RemoveOnValueChangedEvent(PlayerInfoType::Gems, &Recorder::A));
    m.ChangeInfoValue(PlayerInfoType::Gems, 1, false);
    EXPECT_EQ(Recorder::calls(), (std::vector<char>{'B', 'A'}));
    EXPECT_FALSE(m.RemoveOnValueChangedEvent(PlayerInfoType::Money, &Recorder::A)) << "not subscribed: nothing";
    EXPECT_FALSE(m.RemoveOnValueChangedEvent(PlayerInfoType::Experience, &Recorder::B)) << "no list yet";
}

// A screen that shows a counter.
struct CounterDisplay : engine::Behaviour {
    // A value the counter cannot have, so a display that was never called can be told from one
    // that was shown 0.
    int shown = -1;
    int calls = 0;
    void OnChanged(int value) {
        shown = value;
        ++calls;
    }
};

TEST_F(Counters, AScreensListenerIsRemovedByItsMethodAndDroppedWithTheScreen) {
    PlayerInfoManager& m = manager();
    CounterDisplay& kept = object("Kept").addComponent<CounterDisplay>();
    CounterDisplay& closed = object("Closed").addComponent<CounterDisplay>();
    CounterDisplay& gone = object("Gone").addComponent<CounterDisplay>();
    for (CounterDisplay* d : {&kept, &closed, &gone})
        m.AddOnValueChangedEvent(PlayerInfoType::Money, *d, &CounterDisplay::OnChanged);
    // The same method is subscribed for three objects, so the removal has to compare the object as
    // well as the method.
    EXPECT_TRUE(m.RemoveOnValueChangedEvent(PlayerInfoType::Money, closed, &CounterDisplay::OnChanged));
    world().destroy(gone.gameObject());
    frame();
    m.ChangeInfoValue(PlayerInfoType::Money, 70, false);
    EXPECT_EQ(kept.shown, 70);
    EXPECT_EQ(closed.calls, 0);
    // Only the kept display is left. The entry of the destroyed one is really removed from the
    // list and not just skipped when calling.
    EXPECT_EQ(m.infoEvents.Find(PlayerInfoType::Money)->Count(), 1u);
}

// Money is stored once it stands 1000 or more above the last value stored this way. The steps are
// 5000 stored, 4300, 5299, 6000 stored, 6999, 7000 stored. What counts is the distance from that
// mark and not the size of one change: the gain of 701 triggers a store because it reaches 6000.
TEST_F(Counters, GainsAreStoredAtTheirStepAndDecreasesWaitForTheFullStore) {
    PlayerInfoManager& m = manager();
    m.ChangeInfoValue(PlayerInfoType::Money, 5000, false);
    ASSERT_EQ(stored("Money"), 5000);
    m.ChangeInfoValue(PlayerInfoType::Money, -700, false);
    EXPECT_EQ(stored("Money"), 5000) << "a decrease is not stored at once";
    m.ChangeInfoValue(PlayerInfoType::Money, 999, false);
    EXPECT_EQ(stored("Money"), 5000) << "5299 is only 299 above the last store (5000)";
    m.ChangeInfoValue(PlayerInfoType::Money, 701, false);
    EXPECT_EQ(stored("Money"), 6000) << "1000 above the last store";
    m.ChangeInfoValue(PlayerInfoType::Money, 999, false);
    EXPECT_EQ(stored("Money"), 6000);
    m.ChangeInfoValue(PlayerInfoType::Money, 1, false);
    EXPECT_EQ(stored("Money"), 7000);
    m.ChangeInfoValue(PlayerInfoType::Gems, 1, false);
    EXPECT_EQ(stored("Gems"), 1) << "step 1";
    m.ChangeInfoValue(PlayerInfoType::Money, -3000, false);
    m.SaveAllInfoValues();
    EXPECT_EQ(stored("Money"), 4000);
    // Gives 4999, which is 999 above the saved 4000 but still below the mark of 7000. After a full
    // store at a lower value, gains go unsaved until they pass the old mark by a step or another
    // full store comes.
    m.ChangeInfoValue(PlayerInfoType::Money, 999, false);
    EXPECT_EQ(stored("Money"), 4000) << "the full store does not move the last stored value (7000)";
}

TEST_F(Counters, PauseAndQuitStoreEverything) {
    PlayerInfoManager& m = manager();
    // Below the step of 1000, so the value stays in memory and only a full store can write it.
    m.SetInfoValue(PlayerInfoType::Money, 600);
    m.SetInfoValue(PlayerInfoType::Experience, 300);
    ASSERT_EQ(stored("Money"), 0);
    engine.pause(false);
    EXPECT_EQ(stored("Money"), 0) << "resuming stores nothing";
    engine.pause(true);
    EXPECT_EQ(stored("Money"), 600);
    EXPECT_EQ(stored("Experience"), 300);
    m.ChangeInfoValue(PlayerInfoType::Money, -100, false);
    // The manager is still usable after quit(), which the rest of the test relies on.
    engine.quit();
    EXPECT_EQ(stored("Money"), 500);
    m.ChangeInfoValue(PlayerInfoType::Money, -100, false);
    // Opening the pause panel is a further occasion for a full store, independent of the engine's
    // own pause.
    m.OnPausePanelOpen();
    EXPECT_EQ(stored("Money"), 400);
}

TEST_F(Counters, TheVipFiguresAreTheBonusInPercentAndItsPartOfAnAmount) {
    BaseProfile::StoreValue(std::int32_t{3}, "VipLvLPlayerInfo");
    PlayerInfoManager& m = manager();
    // The result is in percent and not a factor: 10 per level for money and 20 for experience, so
    // level 3 gives 30 and 60. A level passed as second argument is used instead of the current
    // one, as with 5 below.
    EXPECT_FLOAT_EQ(m.GetVipMult(PlayerInfoType::Money), 30.0f);
    EXPECT_FLOAT_EQ(m.GetVipMult(PlayerInfoType::Experience), 60.0f);
    EXPECT_FLOAT_EQ(m.GetVipMult(PlayerInfoType::Money, 5), 50.0f);
    EXPECT_FLOAT_EQ(m.GetVipMult(PlayerInfoType::TotalSpentMoney), 0.0f);
    // Only the extra part is returned, not the amount with the bonus added: 300 for 1000.
    EXPECT_EQ(m.GetVipAmount(PlayerInfoType::Money, 1000), 300);
    EXPECT_EQ(m.GetVipAmount(PlayerInfoType::Experience, 999), 599) << "599.4 truncated";
    EXPECT_EQ(m.GetVipAmount(PlayerInfoType::Money, -15), -4) << "-4.5 truncated toward zero";
    EXPECT_EQ(m.GetMaxValue(PlayerInfoType::Money), PlayerInfoManager::MoneyMaxValue);
    EXPECT_EQ(m.GetMaxValue(PlayerInfoType::VipLvL), 5);
}

TEST_F(Counters, AHugeGainWithTheVipBonusStaysAGain) {
    BaseProfile::StoreValue(std::int32_t{5}, "VipLvLPlayerInfo");
    PlayerInfoManager& m = manager();
    // At level 5 the bonus is half, so the change comes to 3,000,000,000, more than an int can
    // hold. It has to stop at the int maximum. If it wrapped it would turn negative, and the gain
    // would empty the counter.
    m.ChangeInfoValue(PlayerInfoType::Money, 2'000'000'000, true);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::Money), PlayerInfoManager::MoneyMaxValue);
    EXPECT_EQ(m.InfoItems.Find(PlayerInfoType::Money)->lastValueChange, std::numeric_limits<int>::max());
    EXPECT_EQ(m.GetVipAmount(PlayerInfoType::Money, 2'000'000'000), 1'000'000'000);
}

TEST_F(Counters, SpentTotalsGrowTowardTheirNegativeEnd) {
    PlayerInfoManager& m = manager();
    // Spending is passed as a negative amount and added, so the totals run downward: -1500 and
    // -200 give -1700.
    m.AddSpendMoney(-1500);
    m.AddSpendMoney(-200);
    m.AddSpendGems(-30);
    m.AddExchangedGems(-5);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::TotalSpentMoney), -1700);
    EXPECT_EQ(stored("TotalSpentMoney"), 0) << "a fall is stored by the full store only";
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::TotalSpentGems), -30);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::TotalExchangedGems), -5);
    // The lowest int added to -1700 lies outside the int range, so the sum has to be formed in a
    // wider type or checked before it is clamped to -1,000,000.
    m.AddSpendMoney(std::numeric_limits<int>::min());
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::TotalSpentMoney), -1'000'000) << "no 32-bit wrap";
}

TEST_F(Counters, BadStoredCountersReadAsTheirDefaultOrClampWithALogLine) {
    BaseProfile::StoreValue(std::int32_t{-5}, "MoneyPlayerInfo");
    // Text under a key that is read as a number. It must not stop the load, so the counters after
    // it are checked as well.
    BaseProfile::StoreValue(std::string("lots"), "GemsPlayerInfo");
    BaseProfile::StoreValue(std::int32_t{70}, "LvLPlayerInfo");
    BaseProfile::StoreValue(std::int32_t{12}, "UpgradePointsPlayerInfo");
    PlayerInfoManager& m = manager();
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::Money), 0);
    // The log names the key, the value found and the permitted range, so a damaged profile can be
    // traced even though the game goes on with the clamped value.
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "MoneyPlayerInfo (-5) is outside [0, 2147000000]"));
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::Gems), 0) << "an unreadable entry reads as the start value";
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::LvL), 50);
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "LvLPlayerInfo (70)"));
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::UpgradePoints), 12) << "the others load";
    EXPECT_EQ(stored("UpgradePoints"), 12);
}

// The manager follows the menu and game scenes: while one is loaded it keeps
// the received totals; when one goes, every listener goes and everything is stored.
class CountersInScenes : public Counters {
protected:
    // Lets a scene load finish within one frame, which is why load() below needs to run only one.
    CountersInScenes() { engine.scenes().setAsyncFrames(1); }
    void load(const char* name) {
        engine.scenes().load(name);
        frame();
    }
};

TEST_F(CountersInScenes, TheReceivedTotalsFollowTheGainsWhileTheMenuOrGameIsLoaded) {
    PlayerInfoManager& m = manager();
    // Money received before a menu or game scene is loaded does not enter the total. The later
    // step from 200 to 500 therefore adds 300 and not 500.
    m.SetInfoValue(PlayerInfoType::Money, 200);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::TotalReceivedMoney), 0) << "no menu or game scene yet";
    load("Menu");
    m.SetInfoValue(PlayerInfoType::Money, 500);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::TotalReceivedMoney), 300);
    m.ChangeInfoValue(PlayerInfoType::Money, -100, false);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::TotalReceivedMoney), 300) << "spending is no income";
    m.ChangeInfoValue(PlayerInfoType::Gems, 40, false);
    m.ChangeInfoValue(PlayerInfoType::Gems, -15, false);
    // The gems already stand at 25 after 40 and -15, so this sets the same value again. It is no
    // gain, and the received total stays at 40.
    m.SetGems(25);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::AllReceivedGems), 40);
    EXPECT_EQ(stored("AllReceivedGems"), 40);
    // The total would become 2,000,300, but its own range ends at 1,000,000, far below that of
    // money itself.
    m.ChangeInfoValue(PlayerInfoType::Money, 2'000'000, false);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::TotalReceivedMoney), 1'000'000) << "capped by its range";
}

TEST_F(CountersInScenes, LeavingTheMenuDropsEveryListenerAndStoresEverything) {
    PlayerInfoManager& m = manager();
    load("Menu");
    int screenCalls = 0;
    m.AddOnValueChangedEvent(PlayerInfoType::Money, [&](int) { ++screenCalls; });
    m.ChangeInfoValue(PlayerInfoType::Money, 100, false);
    ASSERT_EQ(screenCalls, 1);
    // Replaces the menu. The 100 lies below the step of 1000, so its presence in the store can
    // only come from the full store made as the menu goes.
    load("Game");
    EXPECT_EQ(stored("Money"), 100) << "stored when the menu went";
    m.ChangeInfoValue(PlayerInfoType::Money, 100, false);
    EXPECT_EQ(screenCalls, 1) << "the screen's listener went with the menu";
    // 100 from the menu and 100 from the game. The manager's listener for received money is
    // dropped along with the others, so without subscribing again for the new scene the total
    // would stay at 100.
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::TotalReceivedMoney), 200) << "the manager's own came back with the game";
    EXPECT_EQ(PlayerInfoManager::Instance(), &m) << "the manager survives the loads";
}

// The counters live in the preferences store on disk: they survive a
// restart of the engine on the same data.
class CountersOnDisk : public ::testing::Test {
protected:
    // The folder name contains the test's name, so the tests of this fixture do not share a store.
    // It is emptied first, because a run that was broken off may have left a file behind.
    CountersOnDisk() {
        folder = std::filesystem::temp_directory_path() /
                 ("counters-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~CountersOnDisk() override { std::filesystem::remove_all(folder); }

    // Each call starts a new engine on the same preferences file, and adding the manager at the
    // end loads the counters from it. The caller owns the host, and its destruction ends that run
    // of the game.
    std::unique_ptr<engine::Engine> boot() {
        engine::EngineOptions options = engine::testkit::testOptions(wallClock, {});
        options.prefsFile = folder / "prefs.db";
        options.dataFolder = folder;
        auto host = std::make_unique<engine::Engine>(std::move(options));
        engine::Scene& scene = host->world().createScene("Test", -1, {});
        host->world().setActiveScene(&scene);
        scene.createObject("Counters").addComponent<PlayerInfoManager>();
        return host;
    }

    engine::LogCapture log;
    // A member and not a local of boot(), since the engine goes on using the clock after boot()
    // has returned.
    engine::FixedWallClock wallClock;
    std::filesystem::path folder;
};

TEST_F(CountersOnDisk, ValuesStoredBeforeQuittingAreThereAfterARestart) {
    {
        auto host = boot();
        PlayerInfoManager& m = *PlayerInfoManager::Instance();
        m.ChangeInfoValue(PlayerInfoType::Money, 1500, false);
        m.ChangeInfoValue(PlayerInfoType::Money, -700, false);
        m.SetInfoValue(PlayerInfoType::LvL, 7);
        m.AddSpendMoney(-700);
        // The gain to 1500 was stored at its step, but the fall to 800 and the spent total get to
        // the store only through this call. The block then ends the first host before the second
        // one opens the same file.
        host->quit();
    }
    {
        auto host = boot();
        EXPECT_EQ(PlayerInfoManager::Money(), 800);
        EXPECT_EQ(PlayerInfoManager::Level(), 7);
        EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), -700);
    }
}

TEST_F(CountersOnDisk, ADecreaseNotYetStoredIsLostWhenTheGameEndsWithoutQuitting) {
    {
        auto host = boot();
        PlayerInfoManager& m = *PlayerInfoManager::Instance();
        m.ChangeInfoValue(PlayerInfoType::Money, 1500, false);
        // The block ends here without quit(). Destroying the host is not a full store, so what was
        // not written by a step is gone, and the player has the 700 back after the restart.
        m.ChangeInfoValue(PlayerInfoType::Money, -700, false);
    }
    {
        auto host = boot();
        EXPECT_EQ(PlayerInfoManager::Money(), 1500) << "the gain was stored at its step, the spending was not";
    }
}

}  // namespace
