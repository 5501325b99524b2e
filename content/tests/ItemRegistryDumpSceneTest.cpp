// The item-registry dump scene as it ships, used through its two buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/tests/ProjectEngine.hpp"
#include "economy/ItemsManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiTestHelpers.hpp"

namespace {

// Loads the scene into a real project engine for each test and judges the buttons by the info
// lines they log. A test notes the current line count, taps, then compares what `infoSince`
// returns from that mark.
class ItemRegistryDumpScene : public ::testing::Test {
protected:
    ItemRegistryDumpScene() {
        game = content::testing::projectEngine();
        game->scenes().load("ItemRegistryDump");
        game->runFrames(3, 0.02f);
    }

    // Taps a button of the scene; whether the tap reached it.
    bool tap(const char* button) {
        // A missing button is reported with EXPECT, as ASSERT cannot be used in a function that
        // returns a value; the null check then makes the tap return false.
        engine::GameObject* o = game->world().find(std::string("UI/") + button);
        EXPECT_NE(o, nullptr) << button;
        return o && engine::uitest::tap(*game, *o);
    }
    // The info lines logged since `from` (an index into the info lines).
    std::vector<std::string> infoSince(std::size_t from) const {
        const std::vector<std::string> all = log.texts(engine::LogLevel::Info);
        // With five lines logged, a mark of 3 returns the lines at index 3 and 4. A mark equal to
        // the size means nothing new was logged and gives an empty list.
        return from < all.size() ? std::vector<std::string>(all.begin() + static_cast<long>(from), all.end())
                                 : std::vector<std::string>{};
    }

    // Declared before `game`, so capturing starts before the engine is created and ends only after
    // it is destroyed.
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> game;
};

TEST_F(ItemRegistryDumpScene, TheShowButtonListsTheItemsAndTheClearButtonEmptiesTheRegistry) {
    ASSERT_NE(Game::ItemsManager::Instance(), nullptr);
    ASSERT_EQ(Game::ItemsManager::Instance()->Items().size(), 3u);

    std::size_t from = log.texts(engine::LogLevel::Info).size();
    ASSERT_TRUE(tap("ShowAllItemsButton"));
    // The count comes first, then one line per item in this exact order; any additional info line
    // would fail the comparison.
    EXPECT_EQ(infoSince(from),
              (std::vector<std::string>{"3", "name Jacket ID 101", "name Boots ID 102", "name Cap ID 103"}));

    from = log.texts(engine::LogLevel::Info).size();
    ASSERT_TRUE(tap("ClearAllItemsButton"));
    EXPECT_EQ(infoSince(from), (std::vector<std::string>{"0"})) << "the new count";
    EXPECT_TRUE(Game::ItemsManager::Instance()->Items().empty());

    from = log.texts(engine::LogLevel::Info).size();
    ASSERT_TRUE(tap("ShowAllItemsButton"));
    EXPECT_EQ(infoSince(from), (std::vector<std::string>{"0"})) << "an empty registry lists no item";
}

}  // namespace
