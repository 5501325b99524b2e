/*
 * Checks a tool that puts copies of template objects under a list of holders, removes them again
 * and switches the holders on and off. The fixture builds holders, templates and tool for each
 * test; the tests then call the tool's methods and read the outcome from the holders' children and
 * from lastCreated. That list covers the latest SetMeUp round, while the copies of earlier rounds
 * stay under their holders.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "world/props/ObjectRespawner.hpp"
#include "world/devtools/PrefabsSetuper.hpp"

using namespace engine;

namespace {

// Three holders: a plain one, one with a respawner of its own template, and
// one whose respawner has none; two templates.
class PrefabsTool : public testkit::EngineTest {
protected:
    PrefabsTool() {
        lamp = &object("Lamp");
        lamp->setActive(false);
        crate = &object("Crate");
        crate->setActive(false);
        for (int i = 0; i < 3; ++i) {
            GameObject& h = object("Holder" + std::to_string(i));
            // The holders stand at x = 0, 10 and 20 with z = 5, so a copy left at the origin fails
            // the position check even under the first holder.
            h.transform().setPosition({10.0f * static_cast<float>(i), 0.0f, 5.0f});
            holders[i] = &h;
        }
        holders[1]->addComponent<Game::ObjectRespawner>().ObjectPrefab = Ref<GameObject>(crate);
        holders[2]->addComponent<Game::ObjectRespawner>();
        tool = &object("Tool").addComponent<PrefabsSetuper>();
        tool->Prefab = Ref<GameObject>(lamp);
        // The order here matters: the tests match lastCreated to the holders by index.
        for (GameObject* h : holders) tool->Holders.emplace_back(&h->transform());
    }
    GameObject* lamp = nullptr;
    GameObject* crate = nullptr;
    GameObject* holders[3] = {};
    PrefabsSetuper* tool = nullptr;
};

TEST_F(PrefabsTool, EachHolderGetsItsRespawnersTemplateOrThePrefab) {
    tool->SetMeUp();
    ASSERT_EQ(tool->lastCreated.size(), 2u) << "the respawner without a template gets nothing";
    const struct {
        int holder;
        const char* from;
    } expected[] = {{0, "Lamp"}, {1, "Crate"}};
    for (std::size_t i = 0; i < 2; ++i) {
        GameObject* copy = tool->lastCreated[i].get();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy->name().find(expected[i].from), std::string::npos);
        EXPECT_EQ(copy->transform().parent(), &holders[expected[i].holder]->transform());
        EXPECT_EQ(copy->transform().position(), holders[expected[i].holder]->transform().position());
    }
    EXPECT_EQ(holders[2]->transform().childCount(), 0u);
}

TEST_F(PrefabsTool, DeletingTheLastCopiesLeavesOthersAndDeletingAllEmptiesTheHolders) {
    tool->SetMeUp();
    const Ref<GameObject> first = tool->lastCreated[0];
    tool->SetMeUp();
    EXPECT_EQ(holders[0]->transform().childCount(), 2u);
    tool->DeleteLastCreated();
    EXPECT_TRUE(tool->lastCreated.empty());
    EXPECT_EQ(holders[0]->transform().childCount(), 1u) << "the first round's copy stays";
    EXPECT_TRUE(first.alive());
    tool->SetMeUp();
    // The first holder now has a copy from round one, which lastCreated no longer lists, and one
    // from round three, so clearing has to reach beyond lastCreated.
    tool->DeleteAllCreatedPrefabs();
    frame();
    EXPECT_TRUE(tool->lastCreated.empty());
    for (GameObject* h : holders) EXPECT_EQ(h->transform().childCount(), 0u);
}

TEST_F(PrefabsTool, TheHoldersShowAndHideTogether) {
    // Each call brings all the holders to one shared state: on after the first, off after the
    // second.
    tool->ActivateHolder();
    EXPECT_TRUE(tool->holdersEnabled);
    for (GameObject* h : holders) EXPECT_TRUE(h->activeSelf());
    tool->ActivateHolder();
    for (GameObject* h : holders) EXPECT_FALSE(h->activeSelf());
}

}  // namespace
