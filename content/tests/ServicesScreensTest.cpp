// The services' screens as the shipped scenes carry them: the consent scene
// ahead of the menu, the menu's service panels and the reminders of a start.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/tests/ProjectEngine.hpp"
#include "engine/io/AppInfo.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "services/debug/DebugManager.hpp"
#include "services/notifications/LocalNotifications.hpp"
#include "services/notifications/NotificationControl.hpp"
#include "services/promo/CrossPromotionPanel.hpp"

namespace {

// Runs the project's own scenes in a full engine. The engine is created anew for each test, while
// a test that loads several scenes keeps one engine, and so its stored choices, throughout.
class ServicesScreens : public ::testing::Test {
protected:
    ServicesScreens() {
        game = content::testing::projectEngine();
        // Added before a scene is loaded, as the taps of these tests go through the user
        // interface.
        game->addModule(std::make_unique<engine::UiSystem>());
        // The first-run benchmark is done, so the menu stays the menu.
        Game::BaseProfile::StoreValue(true, "PerformanceDetected");
    }
    // An empty name stands for no active scene, so a comparison fails with a readable text and no
    // null pointer is used.
    std::string active() const {
        const engine::Scene* s = game->scenes().activeScene();
        return s ? std::string(s->name()) : "";
    }
    // Two frames are enough for a scene that passes control on at once: after an accepted policy
    // the active scene is already Menu when this returns.
    void load(const char* scene) {
        game->scenes().load(scene);
        game->runFrames(2, 0.02f);
    }
    engine::GameObject* find(const char* path) const { return game->world().find(path); }
    // A direct child of the menu's canvas, active or not.
    engine::GameObject* menuPanel(const char* name) const {
        engine::GameObject* ui = find("UI");
        return ui ? ui->findChild(name) : nullptr;
    }

    std::unique_ptr<engine::Engine> game;
};

TEST_F(ServicesScreens, TheConsentSceneWaitsForAcceptAndIsPassedStraightOnceAccepted) {
    load("PrivacyPolicy");
    ASSERT_EQ(active(), "PrivacyPolicy");
    engine::GameObject* policy = find("UI/PrivacyPolicy/ShowPolicyButton");
    ASSERT_NE(policy, nullptr);
    engine::uitest::tap(*game, *policy);
    EXPECT_EQ(game->app().openedURLs(), std::vector<std::string>{"https://vantrel.com/privacy-policy/"});
    // Ten more frames show that reading the policy is not taken as consent: the scene waits for
    // the accept button.
    game->runFrames(10, 0.02f);
    EXPECT_EQ(active(), "PrivacyPolicy");

    engine::uitest::tap(*game, *find("UI/PrivacyPolicy/AcceptButton"));
    game->runFrames(2, 0.02f);
    EXPECT_EQ(active(), "Menu");
    // The consent is kept as the integer 1 in the preferences, and it is what the second load
    // below goes by.
    EXPECT_EQ(game->prefs().getInt("PrivacyPolicyAcceptedKey"), 1);

    load("PrivacyPolicy");
    EXPECT_EQ(active(), "Menu");
}

TEST_F(ServicesScreens, TheMenuAfterTheBenchmarkAsksForThePrivacyConfirmationOnlyUntilItIsGiven) {
    load("Menu");
    ASSERT_EQ(active(), "Menu");
    // Before a day of play the rating prompt stays away; the shipped
    // promotion is switched off.
    for (const char* name : {"RateGamePanel", "CrossPromotionPanel"}) {
        // Names the panel in the failure message, as both go through the same assertions.
        SCOPED_TRACE(name);
        ASSERT_NE(menuPanel(name), nullptr);
        EXPECT_FALSE(menuPanel(name)->activeSelf());
    }
    ASSERT_NE(menuPanel("InGameAdObject"), nullptr);
    engine::GameObject* privacy = menuPanel("PrivacyView");
    ASSERT_NE(privacy, nullptr);
    ASSERT_TRUE(privacy->activeSelf());
    // The panel has to be fully opaque as well as active, since a faded-out group would be active
    // but not visible.
    EXPECT_EQ(privacy->get<engine::CanvasGroup>()->alpha(), 1.0f);
    engine::uitest::tap(*game, *privacy->findChild("ConfirmButton"));
    game->runFrames(5, 0.02f);
    EXPECT_FALSE(privacy->activeSelf());

    // The menu is loaded again and the panel looked up afresh, because the pointer above belongs
    // to the earlier menu. That it stays hidden now comes from the stored confirmation.
    load("Menu");
    ASSERT_EQ(active(), "Menu");
    EXPECT_FALSE(menuPanel("PrivacyView")->activeSelf());
}

TEST_F(ServicesScreens, TheSplashSchedulesTheRemindersWithTheGamesTexts) {
    load("Splash");
    // 120 frames of 20 ms give the splash 2.4 seconds to set up its reminders.
    game->runFrames(120, 0.02f);
    const Game::NotificationControl* control = Game::NotificationControl::Ins();
    ASSERT_NE(control, nullptr);
    const auto& scheduled = Game::LocalNotifications::of(*game).scheduled();
    // A lower bound, so reminders may be added without breaking the test, but the last one must
    // still be the one checked at the end.
    ASSERT_GE(scheduled.size(), 27u);
    for (const auto& s : scheduled) {
        EXPECT_EQ(s.notification.title, game->app().productName());
        EXPECT_FALSE(s.notification.text.empty());
    }
    EXPECT_EQ(scheduled.back().notification.data, "d60-2");
}

TEST(ServicesDebugOverlay, ADevelopmentBuildShowsTheOverlayWhoseButtonOpensThePanel) {
    // The same splash is started twice, each time in a new engine, with only the development flag
    // changed.
    for (const bool development : {true, false}) {
        SCOPED_TRACE(development ? "development" : "release");
        engine::EngineOptions options;
        // A relative path, so the test has to be run from the directory that holds the resources.
        options.settings = engine::ProjectSettings::load("resources/ProjectSettings.json");
        // Set before the options are moved into the engine, which is built from them.
        options.settings.app.developmentBuild = development;
        engine::Engine game(std::move(options));
        game.addModule(std::make_unique<engine::UiSystem>());
        game.scenes().load("Splash");
        game.runFrames(2, 0.02f);
        Game::DebugManager* debug = Game::DebugManager::Ins();
        // The manager exists in a release build too; only its canvas is hidden. The steps after
        // the continue need a visible button, so they run for the development build alone.
        ASSERT_NE(debug, nullptr);
        EXPECT_EQ(debug->debugCanvas->activeSelf(), development);
        if (!development) continue;
        EXPECT_FALSE(debug->debugPanel->activeSelf());
        engine::uitest::tap(game, *debug->openDebugBtn);
        EXPECT_TRUE(debug->debugPanel->activeSelf());
        EXPECT_EQ(debug->versionText->text, "VER: " + game.app().version());
        EXPECT_EQ(debug->banner->revText->text, "Total revenue: 0$");
        // The text shown while no ads configuration has arrived yet.
        EXPECT_EQ(debug->adsConfigText->text, "LOADING ...");
        // It stays for the run.
        game.runUntil([&] { return game.scenes().activeScene()->name() == "Menu"; }, 600, 0.02f);
        // The wait above lasts at most 600 frames of 20 ms, 12 seconds. The same pointer after it
        // means that the manager was kept across the change of scene and not created again.
        EXPECT_EQ(Game::DebugManager::Ins(), debug);
        EXPECT_TRUE(debug->debugCanvas->activeSelf());
    }
}

}  // namespace
