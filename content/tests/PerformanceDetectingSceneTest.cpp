/*
 * Runs the project's menu and benchmark scenes in a full engine with rendering and UI, to check
 * when the performance benchmark runs and when its result is stored. The fixture records every
 * scene that becomes active and reads the stored flag from the profile. Tests set the device's
 * memory before loading a scene, then step frames until the expected scene is active, so the
 * outcome shows in the scene order, the quality level and the flag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/tests/ProjectEngine.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "engine/web/Device.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "world/quality/QualityManager.hpp"

namespace {

// Frame counts below convert at 60 to the second: 150 frames are 2.5 s and 600 are 10 s.
constexpr float kDt = 1.0f / 60.0f;

// The shipped menu and benchmark scenes on a fresh profile.
class FirstStart : public ::testing::Test {
protected:
    FirstStart() {
        game = content::testing::projectEngine();
        game->addModule(std::make_unique<engine::RenderSystem>(*game));
        game->addModule(std::make_unique<engine::UiSystem>());
        // Connected before a test loads anything, so the first scene is recorded too. Loading the
        // scene that is already active adds another entry.
        game->scenes().activeSceneChanged.add([this](engine::Scene*, engine::Scene* now) {
            if (now) visits.push_back(std::string(now->name()));
        });
        // Enough memory for the benchmark to run unasked; the weak device test lowers it before
        // loading its scene.
        engine::Device::find()->setSystemMemorySize(4096);
    }

    std::string active() const {
        const engine::Scene* s = game->scenes().activeScene();
        return s ? std::string(s->name()) : "";
    }
    bool runUntilActive(const std::string& scene, int maxFrames) {
        return game->runUntil([&] { return active() == scene; }, maxFrames, kDt);
    }
    static bool detected() {
        // A profile without the value counts as not detected, which is the state of a first start.
        return Game::BaseProfile::ResolveValueWitoutDefault<bool>("PerformanceDetected").value_or(false);
    }

    std::unique_ptr<engine::Engine> game;
    std::vector<std::string> visits;
};

TEST_F(FirstStart, TheMenuSendsAFirstStartToTheBenchmarkOnceAndTheLevelIsStored) {
    game->scenes().load("Menu");
    ASSERT_TRUE(runUntilActive("PerformanceDetecting", 10));
    EXPECT_FALSE(detected());
    ASSERT_TRUE(runUntilActive("Menu", 60 * 10));
    EXPECT_TRUE(detected());
    const int level = Game::QualityManager::QualityLevel();
    // The benchmark may choose different levels on different machines, so the range is checked and
    // not one value.
    EXPECT_GE(level, 6);
    EXPECT_LE(level, 9);

    game->runFrames(30, kDt);
    game->scenes().load("Menu");
    game->runFrames(60, kDt);
    EXPECT_EQ(active(), "Menu");
    // The last entry is the reload above. A repeated benchmark would put PerformanceDetecting
    // between the two menus or after them.
    EXPECT_EQ(visits, (std::vector<std::string>{"Menu", "PerformanceDetecting", "Menu", "Menu"}))
        << "never run again";
}

TEST_F(FirstStart, AWeakDeviceIsAskedAndPlayingAnywayEndsTheBenchmarkForGood) {
    engine::Device::find()->setSystemMemorySize(512);
    game->scenes().load("PerformanceDetecting");
    game->runFrames(3, kDt);
    engine::GameObject* panel = game->world().find("UI/ResultPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    // The lowest level the full benchmark may give is already set while the question is open, but
    // the flag stays unset until the player answers.
    EXPECT_EQ(Game::QualityManager::QualityLevel(), 6);
    EXPECT_FALSE(detected());
    ASSERT_TRUE(engine::uitest::tap(*game, *game->world().find("UI/ResultPanel/PlayAnyway"), 0, kDt));
    ASSERT_TRUE(runUntilActive("Menu", 10));
    EXPECT_TRUE(detected());
}

TEST_F(FirstStart, QuittingDuringTheBenchmarkStoresNothing) {
    game->scenes().load("PerformanceDetecting");
    // At 60 frames a second this is 2.5 s into the scene.
    game->runFrames(150, kDt);  // inside the processor test, its workers busy
    EXPECT_EQ(active(), "PerformanceDetecting");
    EXPECT_FALSE(detected());
    game.reset();  // the quit: the workers finish and the run ends cleanly
}

}  // namespace
