/*
 * Checks how GameManager::Instance() finds the current manager. The instance found first is kept
 * until it is destroyed, after which the active objects of the loaded scenes are searched again,
 * so replacing a manager or a scene changes the answer without a manual reset.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/app/GameManager.hpp"

using namespace engine;
using Game::Managers::GameManager;

namespace {

// Static initialization registers the builder before a test loads the scene by name. Its flag is
// true, unlike the default, so this manager can be told apart from one made by manager().
const bool kRegistered = SceneBuilders::add("GameManagerScene", [](Scene& scene) {
    scene.createObject("GameManager").addComponent<GameManager>().IsTransformersGame = true;
});

class GameFlags : public testkit::EngineTest {
protected:
    GameFlags() : EngineTest({"GameManagerScene", "GameManagerEmptyScene"}) {}
    GameManager& manager(const char* name = "GameManager") { return object(name).addComponent<GameManager>(); }
};

TEST_F(GameFlags, TheFlagsStartOff) {
    EXPECT_FALSE(GameManager::ShowDebugs);
    const GameManager& m = manager();
    EXPECT_FALSE(m.IsTransformersGame);
    EXPECT_TRUE(m.TransformationTypes.empty());
}

TEST_F(GameFlags, WithoutAManagerTheInstanceIsAbsentAndNothingIsLogged) {
    EXPECT_EQ(GameManager::Instance(), nullptr);
    GameObject& hidden = object("Inactive");
    hidden.setActive(false);
    hidden.addComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), nullptr) << "a manager on an inactive object is not found";
    EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Warning), 0u);
}

TEST_F(GameFlags, TheFirstToWakeStaysTheManagerUntilItIsDestroyed) {
    GameManager& first = manager("First");
    GameManager& second = manager("Second");
    EXPECT_EQ(GameManager::Instance(), &first);

    world().destroy(first.gameObject());
    // The destruction is carried out by the end of this frame, so Instance() is asked only
    // afterwards.
    frame();
    EXPECT_EQ(GameManager::Instance(), &second)
        << "a second manager did not destroy itself, and the loaded scenes are searched again";
    GameManager& third = manager("Third");
    EXPECT_EQ(GameManager::Instance(), &second) << "the one found is kept";
    (void)third;
}

TEST_F(GameFlags, TheManagerGoesWithItsSceneAndTheNextScenesOneIsFound) {
    manager();
    engine.scenes().load("GameManagerScene");
    // The requested scene has replaced the old one once this frame is over.
    frame();
    GameManager* next = GameManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsTransformersGame) << "the new scene's manager, not a kept one";
    EXPECT_NE(next->gameObject().scene(), &world().persistentScene());

    engine.scenes().load("GameManagerEmptyScene");
    frame();
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

}  // namespace
