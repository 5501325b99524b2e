/*
 * Plays the cheat panel end to end in a small scene, once as a development build and once as a
 * release build. The fixture wires the hero, the counters, the levels, the cameras and the panel
 * together; the tests then tap buttons by name and read the outcome from the game's own objects
 * rather than from the panel. The expected values are picked through development(): either the
 * cheat's effect or the untouched state. A second suite runs in release only and calls the cheat
 * methods directly, without the buttons.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "camera/manager/MultiCamerasConfig.hpp"
#include "content/hero/HeroTemplate.hpp"
#include "content/screens/CheatPanel.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "foundation/app/GameManager.hpp"
#include "player/body/Player.hpp"
#include "player/stats/LevelManager.hpp"
#include "quests/GameEventManager.hpp"
#include "quests/quest/Qwest.hpp"
#include "quests/tasks/BaseTask.hpp"
#include "ui/dev/CheatManager.hpp"
#include "ui/minimap/MiniMap.hpp"

namespace {

using Game::PlayerInfoManager;

namespace screens = content::screens;

// The game scene's pieces that the panel reaches: the hero, the counters, the
// level manager, the mini-map with a mark over a box of ground, the camera
// with a stack of two cameras and its manager, and the panel's canvas, in a
// development or a release build. The panel is used as a player would: by
// tapping its buttons.
class CheatPanel : public ::testing::TestWithParam<bool> {
protected:
    CheatPanel() : engine(options(wallClock, GetParam())) {
        scene = &engine.world().createScene("Test", -1, {});
        engine.world().setActiveScene(scene);
        // A box centred at height 2 and 4 high, so its top is at y = 4, and it covers x and z from
        // 48 to 52. The teleport test lands on that top.
        engine::GameObject& ground = scene->createObject("Ground");
        ground.transform().setPosition({50.0f, 2.0f, 50.0f});
        ground.addComponent<engine::BoxCollider>().setSize({4.0f, 4.0f, 4.0f});
        // The floor's top is at y = 0, where the hero spawns. It reaches only 10 m each way, so
        // neither of the teleport test's marks, at 50 and at 200, lies over it.
        engine::GameObject& floor = scene->createObject("Floor");
        floor.transform().setPosition({0.0f, -0.5f, 0.0f});
        floor.addComponent<engine::BoxCollider>().setSize({20.0f, 1.0f, 20.0f});
        body = &content::hero::spawnHero(*scene, {0.0f, 0.0f, 0.0f});
        scene->createObject("Counters").addComponent<PlayerInfoManager>();
        scene->createObject("Levels").addComponent<Game::LevelManager>();
        Game::MiniMap& map = scene->createObject("MiniMap").addComponent<Game::MiniMap>();
        mark = &scene->createObject("Mark");
        map.UserMark = mark;

        engine::GameObject& cameraObject = scene->createObject("Camera");
        // The object is switched off while it is put together and goes active once the camera is
        // marked as main and the MultiCamera is attached.
        cameraObject.setActive(false);
        cameraObject.addComponent<engine::Camera>().isMain = true;
        view = &cameraObject.addComponent<Game::MultiCamera>();
        cameraObject.setActive(true);
        view->stackCameras.emplace_back(&cameraObject.createChild("Far").addComponent<engine::Camera>());
        engine::GameObject& managerObject = scene->createObject("CameraManager");
        // Inactive until ViewCamera and CameraTarget are set, so the manager does not go active
        // without them.
        managerObject.setActive(false);
        Game::CameraManager& cameras = managerObject.addComponent<Game::CameraManager>();
        cameras.ViewCamera = engine::Ref<Game::MultiCamera>(view);
        cameras.CameraTarget = engine::Ref<engine::Transform>(&body->transform());
        managerObject.setActive(true);
        // One far clip entry for each camera: a single 1.0, or 0.3 and 0.7, which add up to 1 as
        // well. CamerasNumber stays at its default here, and the camera test relies on that
        // default giving one active camera.
        oneCamera.camerasFarClipPlans = {1.0f};
        twoCameras.CamerasNumber = 2;
        twoCameras.camerasFarClipPlans = {0.3f, 0.7f};

        cheats = &screens::buildCheatPanel(*scene);
        cheats->FirstConfig = engine::Ref<Game::MultiCamerasConfig>(oneCamera);
        cheats->SecondConfig = engine::Ref<Game::MultiCamerasConfig>(twoCameras);
        // Taken from the manager rather than searched for by name, so the tests hold the panel in
        // a release build too, where it is hidden.
        panelObject = cheats->cheatPanel.get();
        // Two short frames let the scene start and the panel settle before a test looks at it.
        engine.runFrames(2, 0.02f);
    }

    // Taps a button of the panel; whether the tap reached it.
    bool press(std::string_view button) {
        // The button has to exist in both builds, even under a hidden panel. EXPECT_NE does not
        // stop the function, so the null check below is still needed before the tap.
        engine::GameObject* o = panelObject ? panelObject->findChild(button) : nullptr;
        EXPECT_NE(o, nullptr) << button;
        if (!o) return false;
        return engine::uitest::tap(engine, *o);
    }
    // In a development build a tap reaches its button; in a release build the panel is hidden.
    void pressExpectingHit(std::string_view button) { EXPECT_EQ(press(button), development()) << button; }

    // Static because it runs in the constructor's initializer list, before the engine exists. Only
    // the build flag differs from the common test options.
    static engine::EngineOptions options(const engine::FixedWallClock& wallClock, bool development) {
        engine::EngineOptions o = engine::testkit::testOptions(wallClock, {});
        o.settings.app.developmentBuild = development;
        return o;
    }
    bool development() const { return GetParam(); }
    Game::Player& hero() { return *body->get<Game::Player>(); }

    // Members are built in the order they are declared: the log capture comes first and so spans
    // the engine's whole life, and wallClock must stand before engine because the engine's options
    // are made from it.
    engine::LogCapture log;
    engine::FixedWallClock wallClock;
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* mark = nullptr;
    engine::GameObject* panelObject = nullptr;
    Game::MultiCamera* view = nullptr;
    Game::MultiCamerasConfig oneCamera, twoCameras;
    Game::CheatManager* cheats = nullptr;
};

TEST_P(CheatPanel, ThePanelShowsOnlyInADevelopmentBuild) {
    EXPECT_EQ(panelObject->activeSelf(), development());
    EXPECT_EQ(Game::CheatManager::Available(), development());
}

// The expected sums show the default amounts: 5 + 1,000,000 money and 7 + 10,000 gems.
TEST_P(CheatPanel, MoneyAndGemsGrowByTheirAmountsAndStopAtTheirTops) {
    PlayerInfoManager::SetMoney(5);
    PlayerInfoManager::SetGems(7);
    pressExpectingHit(screens::kCheatAddMoney);
    pressExpectingHit(screens::kCheatAddGems);
    EXPECT_EQ(PlayerInfoManager::Money(), development() ? 1'000'005 : 5);
    EXPECT_EQ(PlayerInfoManager::Gems(), development() ? 10'007 : 7);

    // Near the top a press saturates: it never wraps round to a negative sum.
    PlayerInfoManager::SetMoney(PlayerInfoManager::MoneyMaxValue - 10);
    // The largest 32-bit signed number as the amount: added to a balance only ten below the top,
    // it must be cut to MoneyMaxValue.
    cheats->moneyForAdd = 2'147'483'647;
    pressExpectingHit(screens::kCheatAddMoney);
    EXPECT_EQ(PlayerInfoManager::Money(),
              development() ? PlayerInfoManager::MoneyMaxValue : PlayerInfoManager::MoneyMaxValue - 10);
}

TEST_P(CheatPanel, ExperienceGoesThroughTheLevelsAndPaysUpgradePoints) {
    // Level and points are read before the press, so the test checks the step of one and not the
    // values a new profile starts with.
    const int level = PlayerInfoManager::Level();
    const int points = PlayerInfoManager::UpgradePoints();
    ASSERT_NE(Game::LevelManager::Instance(), nullptr);
    cheats->expForAdd = Game::LevelManager::Instance()->ExpForNextLevel;  // exactly the next level's threshold
    pressExpectingHit(screens::kCheatAddExperience);
    EXPECT_EQ(PlayerInfoManager::Level(), development() ? level + 1 : level);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), development() ? points + 1 : points);
}

TEST_P(CheatPanel, HealthAndStaminaAreSetOnTheHero) {
    hero().stats.stamina.RegenPerSecond = 0.0f;  // none while the taps take their frames
    // Both values start far below their tops, so a cheat that did nothing could not pass for one
    // that filled them.
    hero().Health.Set(10.0f);
    hero().stats.stamina.Set(1.0f);
    const float staminaMax = hero().stats.stamina.Max;
    pressExpectingHit(screens::kCheatAddHealth);
    pressExpectingHit(screens::kCheatResetStamina);
    EXPECT_FLOAT_EQ(hero().Health.Max, development() ? 1'000'000.0f : 100.0f);
    if (development()) EXPECT_FLOAT_EQ(hero().Health.Current, 1'000'000.0f);
    else EXPECT_NEAR(hero().Health.Current, 10.0f, 0.5f) << "no more than the regeneration of the taps' frames";
    EXPECT_FLOAT_EQ(hero().stats.stamina.Current, development() ? staminaMax : 1.0f);
}

TEST_P(CheatPanel, TheTeleportLandsOnTheGroundUnderTheMarkOrStaysWithoutOne) {
    // Where the hero stands as the button's click ends, before the next physics step.
    engine::Vec3 atClick{-1.0f, -1.0f, -1.0f};
    // The listener is attached to the button itself, after the panel's own, to record the position
    // once the cheat has run. In a release build no click arrives and atClick keeps its -1 values,
    // which is why that branch looks at the body instead.
    panelObject->findChild(screens::kCheatTeleport)->get<engine::Button>()->onClick.add([&] {
        atClick = body->transform().position();
    });
    mark->transform().setPosition({200.0f, 0.0f, 200.0f});  // nothing below
    pressExpectingHit(screens::kCheatTeleport);
    EXPECT_LT(body->transform().position().x, 1.0f) << "a ray that hits nothing leaves the hero";
    // The mark is at y = 0, the level of the box's bottom, yet the hero must land at 4: the height
    // has to come from what the ray hits and not from the mark.
    mark->transform().setPosition({50.0f, 0.0f, 50.0f});
    pressExpectingHit(screens::kCheatTeleport);
    if (development()) {
        EXPECT_NEAR(atClick.x, 50.0f, 0.01f);
        EXPECT_NEAR(atClick.y, 4.0f, 0.01f) << "the top of the box";
        EXPECT_NEAR(atClick.z, 50.0f, 0.01f);
    } else {
        EXPECT_LT(body->transform().position().x, 1.0f);
    }
}

// The config flag starts false. A press turns it over and applies the matching configuration: true
// gives the second with two cameras, false the first with one. In a release build both the flag
// and the camera count stay as they were.
TEST_P(CheatPanel, TwoPressesOfTheCameraSwitchApplyTheSecondThenTheFirstConfiguration) {
    ASSERT_EQ(view->ActiveCamerasNumber(), 1);
    pressExpectingHit(screens::kCheatCameraConfig);
    EXPECT_EQ(view->ActiveCamerasNumber(), development() ? 2 : 1);
    EXPECT_EQ(cheats->config, development());
    pressExpectingHit(screens::kCheatCameraConfig);
    EXPECT_EQ(view->ActiveCamerasNumber(), 1);
    EXPECT_FALSE(cheats->config);
    // The switch with a value sets the flag to it, so the next press takes the other one.
    cheats->ChangeCameraConfig(true);
    EXPECT_EQ(view->ActiveCamerasNumber(), development() ? 2 : 1);
    pressExpectingHit(screens::kCheatCameraConfig);
    EXPECT_EQ(view->ActiveCamerasNumber(), 1);
}

TEST_P(CheatPanel, TheTaskButtonMovesTheMarkedQuestOnOrSaysThereIsNone) {
    using Game::GlobalComponent::Qwest::BaseTask;
    using Game::GlobalComponent::Qwest::Qwest;
    engine::GameObject& hubObject = scene->createObject("Quests");
    Game::GameEventManager& hub = hubObject.addComponent<Game::GameEventManager>();
    // One step lets the event manager start before the panel asks it for the marked quest.
    engine.step(0.02f);
    // ShowDebugs is static and would carry over into later tests, so the test ends by switching it
    // off.
    Game::Managers::GameManager::ShowDebugs = true;
    hub.MarkedQwest = nullptr;
    pressExpectingHit(screens::kCheatCompleteTask);
    EXPECT_EQ(log.hasContaining(engine::LogLevel::Info, "no marked qwest"), development());

    // A quest of three tasks, marked and started on its first.
    std::vector<std::shared_ptr<BaseTask>> tasks;
    for (int i = 0; i < 3; ++i) {
        tasks.push_back(std::make_shared<BaseTask>());
        tasks.back()->TaskText = "step " + std::to_string(i + 1);
        // Each task is linked from the one before it, giving 1 -> 2 -> 3; the last has no
        // NextTask.
        if (i > 0) tasks[static_cast<std::size_t>(i - 1)]->NextTask = tasks.back();
    }
    auto quest = std::make_shared<Qwest>(tasks);
    quest->Name = "CheatTest";
    quest->Init();
    hub.MarkedQwest = quest;
    ASSERT_EQ(quest->GetCurrentTask(), tasks[0]);
    // One press moves the quest by exactly one task: from tasks[0] to tasks[1], and with the next
    // press to tasks[2].
    pressExpectingHit(screens::kCheatCompleteTask);
    EXPECT_EQ(quest->GetCurrentTask(), development() ? tasks[1] : tasks[0]);
    pressExpectingHit(screens::kCheatCompleteTask);
    EXPECT_EQ(quest->GetCurrentTask(), development() ? tasks[2] : tasks[0]);
    Game::Managers::GameManager::ShowDebugs = false;
}

// The same panel in a release build only: a development build grants what it is asked.
class ReleaseCheatPanel : public CheatPanel {};

// Hiding the panel is not the only barrier: the methods themselves must refuse in a release build,
// whoever calls them.
TEST_P(ReleaseCheatPanel, EvenADirectCallChangesNothing) {
    PlayerInfoManager::SetMoney(5);
    const int level = PlayerInfoManager::Level();
    cheats->AddMoney();
    cheats->AddGems();
    cheats->AddExperience();
    cheats->AddHealth();
    cheats->ChangeCameraConfig();
    EXPECT_EQ(PlayerInfoManager::Money(), 5);
    EXPECT_EQ(PlayerInfoManager::Level(), level);
    EXPECT_FLOAT_EQ(hero().Health.Max, 100.0f);
    EXPECT_EQ(view->ActiveCamerasNumber(), 1);
}

// The suffix ends the test's name, as in Builds/CheatPanel.SomeTest/Development, so a failure
// tells at once which build it belongs to.
INSTANTIATE_TEST_SUITE_P(Builds, CheatPanel, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Development" : "Release"; });
// Only the tests written for ReleaseCheatPanel run here; a derived fixture does not repeat the
// TEST_P cases of its base.
INSTANTIATE_TEST_SUITE_P(Builds, ReleaseCheatPanel, ::testing::Values(false),
                         [](const ::testing::TestParamInfo<bool>&) { return "Release"; });

}  // namespace
