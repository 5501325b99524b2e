/*
 * Checks how ShopManager reads, writes and reloads the counts of bought items, which the profile
 * keeps as parallel key and value arrays, one pair for coins and one for gems. The fixture tests
 * plant arrays straight in the profile, call ShopManager, then compare the returned count or the
 * arrays stored afterwards. The last test forks a child for each save point, ends it there during
 * a Give, and lets the parent reopen the preferences file to see what was left. Parent and child
 * pass each other nothing but that file and the exit status.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/ShopManager.hpp"
#include "economy/items/GameItemAmmo.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/TempFolder.hpp"
#include "foundation/profile/BaseProfile.hpp"

using Game::BaseProfile;
using Game::Shop::ShopManager;

namespace {

class BoughtItems : public engine::testkit::EngineTest {
public:
    // Keys and values are written by separate calls with no length check, so a test can plant a
    // table whose arrays differ in length.
    static void store(const std::vector<int>& keys, const std::vector<int>& values, bool gems = false) {
        BaseProfile::StoreArray(keys, gems ? "GemsBoughtItemsKeys" : "BoughtItemsKeys");
        BaseProfile::StoreArray(values, gems ? "GemsBoughtItemsValues" : "BoughtItemsValues");
    }
};

TEST_F(BoughtItems, CountsAreReadFromTheTableOfTheItemsCurrency) {
    store({11, 12}, {1, 40});
    store({12}, {3}, true);
    // Item 12 is in both tables with different counts, so a lookup in the wrong one returns a
    // visibly wrong number.
    EXPECT_EQ(ShopManager::GetBIValue(12, false), 40);
    EXPECT_EQ(ShopManager::GetBIValue(12, true), 3);
    EXPECT_EQ(ShopManager::GetBIValue(11, true), 0) << "not in the gems table";
    EXPECT_EQ(ShopManager::GetBIValue(99, false), 0);
}

TEST_F(BoughtItems, WritesAreStoredAndKeepTheTablesOrder) {
    store({11, 12}, {1, 40});
    // Key 12 exists and has its count replaced in place, while 7 is new and goes to the end: 11,
    // 12, 7 with counts 1, 39, 2.
    ShopManager::SetBIValue(12, 39, false);
    ShopManager::SetBIValue(7, 2, false);
    ShopManager::SetBIValue(5, 1, true);
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), (std::vector<int>{11, 12, 7}));
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsValues"), (std::vector<int>{1, 39, 2}));
    EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsKeys"), std::vector<int>{5});
    EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsValues"), std::vector<int>{1});
}

TEST_F(BoughtItems, AWriteBeforeAnyReadDoesNotStoreStaleTables) {
    store({11}, {1});
    ShopManager::BoughtItemsCoins().clear();  // in memory: nothing loaded yet
    // A write built on the emptied memory table would store 12 alone and lose item 11, so the
    // stored table has to be loaded before the new pair is added.
    ShopManager::SetBIValue(12, 4, false);
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), (std::vector<int>{11, 12})) << "item 11 kept";
}

TEST_F(BoughtItems, ATornSaveLoadsTheCompletePairsOnly) {
    // Four keys meet two counts, so only 11 with 1 and 12 with 2 are pairs. The trailing 12 has no
    // count and must not disturb the 2 already read.
    store({11, 12, 13, 12}, {1, 2});
    EXPECT_EQ(ShopManager::GetBIValue(11, false), 1);
    EXPECT_EQ(ShopManager::GetBIValue(12, false), 2);
    EXPECT_EQ(ShopManager::GetBIValue(13, false), 0) << "no count stored for it";
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "only the complete pairs"));

    store({11, 12, 11}, {1, 2, 9});
    EXPECT_EQ(ShopManager::GetBIValue(11, false), 1) << "a repeated key keeps its first count";
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "stored twice"));
}

TEST_F(BoughtItems, AnInitialisedShopReadsItsTablesFromMemory) {
    store({11}, {1});
    ShopManager& shop = object("Shop").addComponent<ShopManager>();
    // The tables are loaded before `inited` is set, because from then on GetBIValue answers from
    // memory and no longer goes to the profile.
    ShopManager::LoadBI();
    shop.inited = true;
    store({11}, {8});
    EXPECT_EQ(ShopManager::GetBIValue(11, false), 1) << "the shop's tables are the live ones";
    shop.inited = false;
    EXPECT_EQ(ShopManager::GetBIValue(11, false), 8) << "before initialisation every read reloads";
}

// The four stored arrays of the owned tables.
struct StoredTables {
    std::vector<int> keys, values, gemsKeys, gemsValues;
    bool operator==(const StoredTables&) const = default;
};

StoredTables storedTables() {
    const auto read = [](std::string_view key) {
        // A missing array reads as an empty one, so the comparison treats the two alike.
        return BaseProfile::ResolveArray<int>(key).value_or(std::vector<int>{});
    };
    return {read("BoughtItemsKeys"), read("BoughtItemsValues"), read("GemsBoughtItemsKeys"),
            read("GemsBoughtItemsValues")};
}

// An engine whose preferences live in a file, as the game's do.
struct FileEngine {
    explicit FileEngine(const std::filesystem::path& prefsFile)
        : engine([&] {
              engine::EngineOptions options = engine::testkit::testOptions(wallClock, {});
              options.prefsFile = prefsFile;
              return options;
          }()) {
        scene = &engine.world().createScene("Test", -1, {});
        engine.world().setActiveScene(scene);
    }
    // Members are built in the order of declaration, so the clock has to stand before the engine,
    // whose options take it in the initialiser above.
    engine::FixedWallClock wallClock;
    engine::Engine engine;
    engine::Scene* scene = nullptr;
};

// Zero never matches, since the counter is raised before it is compared. The hook is set only in
// the child, which counts in its own copy after the fork, so each round starts again from zero.
int gStopAt = 0;
int gSaves = 0;
constexpr int kStopped = 42;
void stopAtTheChosenSave(std::string_view point) {
    // Only "saved" points are counted, as the first test cuts the second short. `_exit` runs no
    // destructors or exit handlers, so nothing can be tidied up or written late, much as in a
    // kill.
    if (point == "saved" && ++gSaves == gStopAt) ::_exit(kStopped);
}

// One Give is one save: a process killed anywhere in it leaves the stored tables
// as they were or as the Give made them, never keys without their counts.
TEST(GiveKilled, LeavesTheStoredTablesAsBeforeOrAsAfter) {
    engine::testkit::TempDir dir("economy-give");
    const std::filesystem::path file = dir.path() / "prefs.db";
    const StoredTables before{{11, 12}, {1, 40}, {5}, {1}};
    // The Give adds item 13 with a count of 3 at the end of the coin table and leaves the gems
    // table alone.
    const StoredTables after{{11, 12, 13}, {1, 40, 3}, {5}, {1}};
    {
        // The inner scope destroys this engine before the file is read back as the starting image
        // of each round.
        FileEngine setup(file);
        BoughtItems::store(before.keys, before.values);
        BoughtItems::store(before.gemsKeys, before.gemsValues, true);
    }
    const std::string pristine = engine::testkit::readFile(file);

    // Each round stops one save later, until a child gets through. With two saves, rounds 1 and 2
    // would exit with 42 and round 3 with 0.
    for (int stopAt = 1;; ++stopAt) {
        SCOPED_TRACE("stopped at save " + std::to_string(stopAt));
        engine::testkit::writeFile(file, pristine);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            gStopAt = stopAt;
            // Set before the engine opens the file, so a save made while starting up would count
            // as a stopping point too.
            engine::Preferences::setCrashPointHook(stopAtTheChosenSave);
            FileEngine run(file);
            Game::GameItemAmmo& item = run.scene->createObject("Rounds").addComponent<Game::GameItemAmmo>();
            item.ID = 13;
            item.ShopVariables.MaxAmount = 0;
            item.ShopVariables.PerStackAmount = 3;
            ShopManager::Give(item, false);
            ::_exit(storedTables() == after ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const bool finished = WEXITSTATUS(status) == 0;
        if (!finished) {
            // A child that got through but found the wrong tables exits with 1, and fails here
            // instead of passing for a stopped one.
            ASSERT_EQ(WEXITSTATUS(status), kStopped);
        }
        FileEngine next(file);
        const StoredTables found = storedTables();
        EXPECT_TRUE(found == before || found == after)
            << "keys " << found.keys.size() << ", counts " << found.values.size();
        if (finished) break;
        // Ends the loop with a failure in round 50 if no child ever gets through.
        ASSERT_LT(stopAt, 50);
    }
}

}  // namespace
