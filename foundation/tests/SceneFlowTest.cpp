/*
 * Checks how the game moves between scenes and what it carries along. A controller queues a
 * delayed call that either switches directly, handing a menu state to the application state, or
 * passes the scene to an asynchronous loader; the splash scene moves on to the menu by itself.
 * Time advances by stepping frames of a chosen length, so each delay is checked just before and
 * just after it ends. The application state is static and outlives a test, so tests that change it
 * set it back to None or level 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/io/Resources.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/app/Constants.hpp"
#include "foundation/app/MApplication.hpp"
#include "foundation/scenes/AsyncSceneLoader.hpp"
#include "foundation/scenes/LoadSceneController.hpp"
#include "foundation/scenes/SplashScene.hpp"

using Game::AsyncSceneLoader;
using Game::Constants;
using Game::LoadSceneController;
using Game::MApplication;
using Game::SplashScene;

namespace {

// Registered during static initialization, so the builder exists before a fixture names the scene;
// the constant is there to make the call run.
const bool kSplash = engine::SceneBuilders::add(
    "FlowSplash", [](engine::Scene& scene) { scene.createObject("Splash").addComponent<SplashScene>(); });

class SceneFlow : public engine::testkit::EngineTest {
protected:
    SceneFlow() : EngineTest({"FlowSplash"}) {}

    std::string activeScene() const {
        const engine::Scene* s = engine.scenes().activeScene();
        return s ? std::string(s->name()) : "";
    }
    // A quarter is exact in binary, so the steps add up without rounding and four of them make
    // exactly 1 s.
    void quarterSeconds(int n) { frames(n, 0.25f); }

    // A controller whose fields are set before it wakes, as scene data sets them.
    LoadSceneController& controller(Constants::Scenes scene, Constants::MenuState state, float delay,
                                    AsyncSceneLoader* loader = nullptr) {
        engine::GameObject& o = engine.scenes().activeScene()->createObject("Play button");
        LoadSceneController& c = o.addComponent<LoadSceneController>();
        c.SceneToLoad = scene;
        c.MenuState = state;
        c.Delay = delay;
        c.Loader = loader;
        return c;
    }
};

}  // namespace

TEST(SceneNames, ScenesAreNamedByTheirMembers) {
    EXPECT_EQ(Constants::SceneName(Constants::Scenes::Menu), "Menu");
    EXPECT_EQ(Constants::SceneName(Constants::Scenes::Game), "Game");
    EXPECT_EQ(Constants::SceneName(Constants::Scenes::PerformanceDetecting), "PerformanceDetecting");
    // A value with no member is named by its number, so the result is still not empty.
    EXPECT_EQ(Constants::SceneName(static_cast<Constants::Scenes>(7)), "7");
}

// Run in a fresh process, so that nothing else has touched the state yet.
TEST(ApplicationStateDeathTest, AFreshRunStartsAtLevelOneOnTheFirstPageWithTheScreenAwake) {
    // In this style the child runs the test binary anew instead of just forking, so values set by
    // earlier tests are not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The order matters: awakeBefore is read ahead of the first MApplication call, because using
    // the application state is what is expected to keep the screen awake. Exit code 0 needs a
    // screen that could sleep before, the fresh values, and one that stays awake after.
    EXPECT_EXIT(
        {
            engine::Engine host;
            host.addModule(std::make_unique<engine::RenderSystem>(host));
            const bool awakeBefore = engine::screen().neverSleeps();
            const bool fresh =
                MApplication::CurrentLevel() == 1 && MApplication::MenuState() == Constants::MenuState::None;
            std::exit(!awakeBefore && fresh && engine::screen().neverSleeps() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ApplicationState, ChosenValuesStayUntilChangedAgain) {
    MApplication::SetCurrentLevel(4);
    MApplication::SetMenuState(Constants::MenuState::Levels);
    EXPECT_EQ(MApplication::CurrentLevel(), 4);
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::Levels);
    MApplication::SetCurrentLevel(1);
    MApplication::SetMenuState(Constants::MenuState::None);
}

TEST_F(SceneFlow, ADirectSwitchHandsOverTheMenuStateAndLoadsAfterItsDelay) {
    MApplication::SetMenuState(Constants::MenuState::None);
    LoadSceneController& c = controller(Constants::Scenes::Game, Constants::MenuState::Levels, 1.0f);
    c.Load();
    // 0.75 s of the 1 s delay: neither the scene nor the menu state may have changed, so the state
    // is handed over at the switch and not inside Load. The fourth quarter completes the delay.
    quarterSeconds(3);
    EXPECT_EQ(activeScene(), "Test");
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::None);
    quarterSeconds(1);
    EXPECT_EQ(activeScene(), "Game");
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::Levels);
    MApplication::SetMenuState(Constants::MenuState::None);
}

TEST_F(SceneFlow, AMenuStateOfNoneLeavesThePreviousOneAsItWas) {
    // None in a controller means no change, so a value other than None has to be in place first
    // for the test to tell keeping from overwriting.
    MApplication::SetMenuState(Constants::MenuState::Levels);
    controller(Constants::Scenes::Menu, Constants::MenuState::None, 0.0f).Load();
    frame();
    EXPECT_EQ(activeScene(), "Menu");
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::Levels);
    MApplication::SetMenuState(Constants::MenuState::None);
}

TEST_F(SceneFlow, AZeroDelayStillGoesThroughTheDelayedCallQueue) {
    LoadSceneController& c = controller(Constants::Scenes::Game, Constants::MenuState::None, 0.0f);
    c.Load();
    // Right after Load the call is queued but no scene load has been requested; the next frame
    // runs the call and the switch.
    EXPECT_TRUE(c.isCallPending("DelayLoad")) << "not switched inside Load";
    EXPECT_FALSE(engine.scenes().hasPending());
    frame();
    EXPECT_EQ(activeScene(), "Game");
}

TEST_F(SceneFlow, APendingSwitchOutlivesDeactivationAndDiesWithTheObject) {
    LoadSceneController& c = controller(Constants::Scenes::Game, Constants::MenuState::None, 0.5f);
    c.Load();
    // Two quarters are the whole 0.5 s delay, spent with the object inactive, and the switch still
    // comes.
    c.gameObject().setActive(false);
    quarterSeconds(2);
    EXPECT_EQ(activeScene(), "Game");

    LoadSceneController& doomed = controller(Constants::Scenes::Menu, Constants::MenuState::None, 0.5f);
    doomed.Load();
    world().destroy(doomed.gameObject());
    // Twice the delay, so a call that had survived its object would have left the Game scene by
    // now.
    quarterSeconds(4);
    EXPECT_EQ(activeScene(), "Game");
}

TEST_F(SceneFlow, AControllerWithALoaderGoesThroughItAndLeavesTheMenuStateAlone) {
    MApplication::SetMenuState(Constants::MenuState::None);
    engine::GameObject& loaderObject = object("Loader");
    AsyncSceneLoader& loader = loaderObject.addComponent<AsyncSceneLoader>();
    // Levels is set here although it is not expected to arrive: with a loader the controller
    // passes on the scene and skips the menu state.
    LoadSceneController& c = controller(Constants::Scenes::Game, Constants::MenuState::Levels, 0.0f, &loader);
    c.Load();
    frame();
    EXPECT_TRUE(loader.loading);
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::None);
    // The zero delay has passed and the loader has taken over, but its own half-second wait keeps
    // the old scene active.
    EXPECT_EQ(activeScene(), "Test");
    quarterSeconds(4);
    EXPECT_EQ(activeScene(), "Game");
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::None);
}

TEST_F(SceneFlow, TheAsyncLoaderWaitsHalfASecondThenReportsProgressUntilDone) {
    engine::GameObject& o = object("Loader");
    AsyncSceneLoader& loader = o.addComponent<AsyncSceneLoader>();
    world().markPersistent(o);  // kept, so it sees its load finish
    // Spreads the load over several frames, so that a progress strictly between 0 and 1 can be
    // seen.
    engine.scenes().setAsyncFrames(4);
    loader.LoadScene("Game");
    EXPECT_TRUE(loader.loading);
    EXPECT_EQ(loader.progress, 0.0f);
    frames(24, 0.02f);  // 0.48 s
    EXPECT_FALSE(engine.scenes().hasPending()) << "not before half a second";
    float last = 0.0f;
    bool sawProgress = false;
    // The limit of ten frames turns a load that does not finish into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 10 && loader.loading; ++i) {
        frame(0.02f);
        EXPECT_GE(loader.progress, last);
        last = loader.progress;
        sawProgress = sawProgress || (loader.progress > 0.0f && loader.progress < 1.0f);
    }
    EXPECT_TRUE(sawProgress);
    EXPECT_FALSE(loader.loading);
    EXPECT_EQ(activeScene(), "Game");
}

TEST_F(SceneFlow, AnUnknownSceneIsReportedByTheEngineAndTheLoaderStops) {
    engine::GameObject& o = object("Loader");
    AsyncSceneLoader& loader = o.addComponent<AsyncSceneLoader>();
    loader.LoadScene("Nowhere");
    // 0.75 s gets past the loader's half-second wait, so the unknown name has reached the engine.
    // The loader must then clear its loading flag, or it would wait for a load that cannot finish.
    quarterSeconds(3);
    EXPECT_FALSE(loader.loading);
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "Nowhere"));
    EXPECT_EQ(activeScene(), "Test");
}

TEST_F(SceneFlow, TheSplashLoadsTheMenuSixScaledSecondsAfterItStarts) {
    engine.scenes().load("FlowSplash");
    frame(0.25f);  // the splash scene is in; it starts next frame
    ASSERT_EQ(activeScene(), "FlowSplash");
    // Set before the splash starts, so the next 40 frames, 10 s unscaled, add nothing to its wait.
    time().setScale(0.0f);
    quarterSeconds(40);
    EXPECT_EQ(activeScene(), "FlowSplash") << "held while the time scale is 0";
    time().setScale(1.0f);
    quarterSeconds(23);  // 5.75 s of scaled time since the start
    EXPECT_EQ(activeScene(), "FlowSplash");
    quarterSeconds(1);  // 6 s
    EXPECT_EQ(activeScene(), "Menu");
}
