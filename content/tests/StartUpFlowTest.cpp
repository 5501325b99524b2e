/*
 * Steps the project's engine in fixed frames of 1/60 s through the scenes Splash, Menu and Game,
 * and checks the settings assets that scene loading uses. The fixture builds the engine and hooks
 * its scene change event before a scene is loaded, so the visits list holds each new active scene
 * with its game time. The flow tests call start() first, then step until a named scene is active,
 * and compare order, timing and the captured log. The settings test skips start() and reads
 * straight from the engine's resources.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/tests/ProjectEngine.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/io/Resources.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "engine/web/WebTransport.hpp"
#include "foundation/app/DDOL.hpp"
#include "foundation/common/TweenManager.hpp"
#include "foundation/profile/AESSettings.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/scenes/AnimLoadSceneDemo.hpp"
#include "foundation/scenes/AsyncSceneLoader.hpp"
#include "foundation/scenes/LoadSceneManager.hpp"
#include "foundation/scenes/LoadSceneSettings.hpp"

namespace {

// Frame limits in the tests count these steps: 600 frames are 10 s, 900 are 15 s.
constexpr float kDt = 1.0f / 60.0f;

// The game as it ships: the project settings and resources of the repository,
// the scene builders and templates of content/, the display and interface models.
class StartUp : public ::testing::Test {
protected:
    StartUp() {
        game = content::testing::projectEngine();
        game->addModule(std::make_unique<engine::RenderSystem>(*game));
        game->addModule(std::make_unique<engine::UiSystem>());
        // Hooked up before start(), so the first loaded scene becomes visits[0]. A change to no
        // scene at all is left out of the list.
        game->scenes().activeSceneChanged.add([this](engine::Scene*, engine::Scene* now) {
            if (now) visits.push_back({std::string(now->name()), game->time().now()});
        });
        // The menu as a player finds it after the first start's benchmark.
        Game::BaseProfile::StoreValue(true, "PerformanceDetected");
    }

    std::string active() const {
        // With no active scene this gives an empty string, so waiting for a named scene simply
        // goes on.
        const engine::Scene* s = game->scenes().activeScene();
        return s ? std::string(s->name()) : "";
    }
    bool runUntilActive(const std::string& scene, int maxFrames) {
        return game->runUntil([&] { return active() == scene; }, maxFrames, kDt);
    }
    void start() {
        // The load is followed by one frame, and only after that frame do the tests expect the
        // scene to be active.
        game->scenes().load(game->scenes().buildList().front());
        game->step(kDt);
    }

    // The errors of the run, but for the animator controllers' behaviour
    // classes that the game has not registered yet (the hero's controller
    // names them and loads with the game scene).
    std::vector<std::string> errorsButUnbuiltBehaviours() const {
        std::vector<std::string> errors = log.texts(engine::LogLevel::Error);
        // Matches the end of the message only, so other errors from the same controllers still
        // fail the test.
        std::erase_if(errors, [](const std::string& e) { return e.ends_with("is not registered; it is skipped"); });
        return errors;
    }

    struct Visit {
        std::string scene;
        float at;
    };
    // Declared before the engine, so it exists when the constructor body builds the engine and is
    // destroyed after it.
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> game;
    std::vector<Visit> visits;
};

}  // namespace

TEST_F(StartUp, TheSplashComesFirstAndGivesWayToTheMenuAfterSixSeconds) {
    ASSERT_EQ(game->scenes().buildList().front(), "Splash");
    start();
    EXPECT_EQ(active(), "Splash");
    ASSERT_TRUE(runUntilActive("Menu", 600));
    // Exactly two visits: no other scene may become active between the two.
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_EQ(visits[0].scene, "Splash");
    EXPECT_EQ(visits[1].scene, "Menu");
    // The tolerance is two and a half frames, about 0.042 s, so 5.96 s to 6.04 s passes.
    EXPECT_NEAR(visits[1].at - visits[0].at, 6.0f, 2.5f * kDt) << "6 s of scaled time after the splash started";
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(StartUp, ThePausedSplashWaits) {
    start();
    // Frames go on, but scaled time stands still. The 900 frames would be 15 s, well past the
    // splash's six.
    game->time().setScale(0.0f);
    EXPECT_FALSE(runUntilActive("Menu", 900));
    EXPECT_EQ(active(), "Splash");
}

TEST_F(StartUp, TappingPlayInTheMenuEntersTheGameThroughTheAsyncLoader) {
    start();
    ASSERT_TRUE(runUntilActive("Menu", 600));
    engine::GameObject* play = game->world().find("UI/MainPanel/PlayButton");
    ASSERT_NE(play, nullptr);
    auto* loader = play->get<Game::AsyncSceneLoader>();
    ASSERT_NE(loader, nullptr);
    // Read before the tap, so the frames the tap itself takes count towards the one second checked
    // below.
    const float pressedAt = game->time().now();
    EXPECT_TRUE(engine::uitest::tap(*game, *play, 0, kDt)) << "the button is hit where a finger would press it";
    EXPECT_EQ(active(), "Menu");
    // Twenty frames are about 0.33 s, still inside the first half second. Twenty more make 0.67 s,
    // past the first wait but short of the full second.
    game->runFrames(20, kDt);
    EXPECT_FALSE(loader->loading) << "the controller waits half a second";
    game->runFrames(20, kDt);
    EXPECT_TRUE(loader->loading) << "then the loader waits its own half second";
    EXPECT_EQ(active(), "Menu");
    ASSERT_TRUE(runUntilActive("Game", 120));
    EXPECT_NEAR(game->time().now() - pressedAt, 1.0f, 6.0f * kDt);
    EXPECT_EQ(visits.back().scene, "Game");
    EXPECT_EQ(errorsButUnbuiltBehaviours(), std::vector<std::string>{});
}

TEST_F(StartUp, PressingLInTheGameGoesBackToTheMenuBehindTheDefaultTransition) {
    start();
    ASSERT_TRUE(runUntilActive("Menu", 600));
    engine::uitest::tap(*game, *game->world().find("UI/MainPanel/PlayButton"), 0, kDt);
    ASSERT_TRUE(runUntilActive("Game", 200));
    game->step(kDt);
    // The key is scripted first and takes effect in the step that follows, so the loader is looked
    // up only after that step.
    game->device().tapKey(engine::KeyCode::L);
    game->step(kDt);
    KX_Library::Common::LoadSceneManager* loader = KX_Library::Common::LoadSceneManager::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->gameObject().parent(), &KX_Library::Common::DDOL::Instance().gameObject());
    // The loader holds its transition by a base type. The cast gives null if another kind of
    // transition is the default.
    auto* transition = dynamic_cast<KX_Library::Common::AnimLoadSceneDemo*>(loader->animDefault.get());
    ASSERT_NE(transition, nullptr);
    EXPECT_TRUE(transition->gameObject().activeInHierarchy()) << "the screen is covered";
    EXPECT_EQ(transition->sceneText->text, "Menu");
    EXPECT_TRUE(KX_Library::Common::LoadSceneManager::IsLoading());
    // Ten frames are enough because the scene changes while the screen is still covered. The fade
    // runs on afterwards, under the longer limit below.
    ASSERT_TRUE(runUntilActive("Menu", 10));
    EXPECT_EQ(loader->LastScene, "Game");
    game->runUntil([] { return !KX_Library::Common::LoadSceneManager::IsLoading(); }, 200, kDt);
    EXPECT_FALSE(KX_Library::Common::LoadSceneManager::IsLoading());
    // Checks the object's own switch, not its parents'. The pointer is still used here after the
    // scene change, so the transition has to outlive the game scene.
    EXPECT_FALSE(transition->gameObject().activeSelf()) << "uncovered after the fade";
    EXPECT_EQ(errorsButUnbuiltBehaviours(), std::vector<std::string>{});
}

TEST_F(StartUp, TheShippedSettingsAssetsLoadAndHoldUsableValues) {
    engine::Resources& resources = game->resources();
    auto* aes = resources.load<Game::AESSettings>(Game::AESSettings::AssetName);
    ASSERT_NE(aes, nullptr);
    EXPECT_EQ(aes->SaltKey.size(), 16u);
    EXPECT_EQ(aes->VIKey.size(), 16u);
    EXPECT_NE(aes->SaltKey, aes->VIKey);
    auto* loadScene =
        resources.load<KX_Library::Common::LoadSceneSettings>(KX_Library::Common::LoadSceneSettings::AssetName);
    ASSERT_NE(loadScene, nullptr);
    ASSERT_NE(loadScene->LoadSceneAnimDefault(), nullptr) << "the default transition's template exists";
    EXPECT_NE(loadScene->LoadSceneAnimDefault()->get<KX_Library::Common::AnimLoadSceneBase>(), nullptr);
    EXPECT_NE(KX_Library::Common::TweenManager::Ins(), nullptr);
    // Warnings count here too, and errors are taken unfiltered: no scene is loaded, so the hero's
    // controller adds no messages.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}
