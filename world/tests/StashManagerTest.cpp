// The sector stash: city objects switched with their sector, so a respawner
// spawns again when its sector comes back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "world/props/CityObject.hpp"
#include "world/props/StashManager.hpp"

using namespace engine;

namespace {

class Stash : public testkit::EngineTest {
protected:
    // Makes an object and lists it as managed, but ties it to no sector; a test does that through
    // objectsMap.
    GameObject& prop(const char* name) {
        GameObject& o = object(name);
        stash->ObjectsToManage.emplace_back(&o);
        return o;
    }
    void SetUp() override {
        GameObject& holder = object("Stash");
        // Switched off before the component is added, so the stash sits on an inactive object and
        // the tests call its methods directly.
        holder.setActive(false);
        stash = &holder.addComponent<Game::StashManager>();
    }
    Game::StashManager* stash = nullptr;
};

TEST_F(Stash, ObjectsFollowTheirSectorsListAndUnlistedSectorsChangeNothing) {
    GameObject& bench = prop("Bench");
    GameObject& bin = prop("Bin");
    // The key is the sector number: stashing 3 switches Bench off and leaves Bin, listed under 7,
    // on.
    stash->objectsMap[3].emplace_back(&bench);
    stash->objectsMap[7].emplace_back(&bin);
    const std::vector<int> three{3};
    const std::vector<int> unknown{42};
    stash->SectorsToStash(three);
    EXPECT_FALSE(bench.activeSelf());
    EXPECT_TRUE(bin.activeSelf());
    // Sector 42 has no entry in the map, and the call must pass without upsetting the unstash that
    // follows.
    stash->SectorsToStash(unknown);
    stash->SectorsToUnstash(three);
    EXPECT_TRUE(bench.activeSelf());
}

TEST_F(Stash, TheGatheringToolKeepsExistingEntriesFirstAndAddsNoneTwice) {
    GameObject& city = object("City");
    city.createChild("Lamp").addComponent<Game::CityObject>();
    GameObject& kept = prop("Kept");
    stash->RootCity = Ref<GameObject>(&city);
    // Finds Lamp under the root and appends it after Kept, giving 2 entries.
    stash->UpdateObjects();
    ASSERT_EQ(stash->ObjectsToManage.size(), 2u);
    EXPECT_EQ(stash->ObjectsToManage[0].get(), &kept);
    stash->UpdateObjects();
    EXPECT_EQ(stash->ObjectsToManage.size(), 2u);
    // From the second run: Lamp is the 1 found, 0 are new, and the total of 2 includes Kept, which
    // is not under City.
    EXPECT_TRUE(log.has(LogLevel::Info, "Added 0/1 Managing objects found. \nManaging objects: 2"));
}

}  // namespace
