#include <gtest/gtest.h>

#include <memory>

#include "content/hero/HeroTemplate.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "player/body/Player.hpp"
#include "player/stats/LevelManager.hpp"
#include "ui/dev/CheatManager.hpp"
#include "ui/minimap/MiniMap.hpp"

namespace {

using Game::PlayerInfoManager;

// The game scene's pieces that the panel reaches: the hero, the counters, the
// level manager, the mini-map with a mark over a box of ground, and the panel
// itself, in a development or a release build.
class CheatPanel : public ::testing::TestWithParam<bool> {
protected:
    CheatPanel() : engine(options(wallClock, GetParam())) {
        scene = &engine.world().createScene("Test", -1, {});
        engine.world().setActiveScene(scene);
        engine::GameObject& ground = scene->createObject("Ground");
        ground.transform().setPosition({50.0f, 2.0f, 50.0f});
        ground.addComponent<engine::BoxCollider>().setSize({4.0f, 4.0f, 4.0f});
        body = &content::hero::spawnHero(*scene, {0.0f, 0.0f, 0.0f});
        scene->createObject("Counters").addComponent<PlayerInfoManager>();
        scene->createObject("Levels").addComponent<Game::LevelManager>();
        Game::MiniMap& map = scene->createObject("MiniMap").addComponent<Game::MiniMap>();
        mark = &scene->createObject("Mark");
        map.UserMark = mark;
        engine::GameObject& tools = scene->createObject("Cheats");
        panelObject = &tools.createChild("Panel");
        tools.setActive(false);
        cheats = &tools.addComponent<Game::CheatManager>();
        cheats->cheatPanel = panelObject;
        tools.setActive(true);
        engine.runFrames(2, 0.02f);
    }

    static engine::EngineOptions options(const engine::FixedWallClock& wallClock, bool development) {
        engine::EngineOptions o = engine::testkit::testOptions(wallClock, {});
        o.settings.app.developmentBuild = development;
        return o;
    }
    bool development() const { return GetParam(); }
    Game::Player& hero() { return *body->get<Game::Player>(); }

    engine::LogCapture log;
    engine::FixedWallClock wallClock;
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* mark = nullptr;
    engine::GameObject* panelObject = nullptr;
    Game::CheatManager* cheats = nullptr;
};

TEST_P(CheatPanel, ThePanelShowsOnlyInADevelopmentBuild) {
    EXPECT_EQ(panelObject->activeSelf(), development());
    EXPECT_EQ(Game::CheatManager::Available(), development());
}

TEST_P(CheatPanel, MoneyAndGemsGrowByTheirAmountsAndStopAtTheirTops) {
    PlayerInfoManager::SetMoney(5);
    PlayerInfoManager::SetGems(7);
    cheats->AddMoney();
    cheats->AddGems();
    EXPECT_EQ(PlayerInfoManager::Money(), development() ? 1'000'005 : 5);
    EXPECT_EQ(PlayerInfoManager::Gems(), development() ? 10'007 : 7);

    // Near the top a press saturates: it never wraps round to a negative sum.
    PlayerInfoManager::SetMoney(PlayerInfoManager::MoneyMaxValue - 10);
    cheats->moneyForAdd = 2'147'483'647;
    cheats->AddMoney();
    EXPECT_EQ(PlayerInfoManager::Money(),
              development() ? PlayerInfoManager::MoneyMaxValue : PlayerInfoManager::MoneyMaxValue - 10);
}

TEST_P(CheatPanel, ExperienceGoesThroughTheLevelsAndPaysUpgradePoints) {
    const int level = PlayerInfoManager::Level();
    const int points = PlayerInfoManager::UpgradePoints();
    ASSERT_NE(Game::LevelManager::Instance(), nullptr);
    cheats->expForAdd = Game::LevelManager::Instance()->ExpForNextLevel;  // exactly the next level's threshold
    cheats->AddExperience();
    EXPECT_EQ(PlayerInfoManager::Level(), development() ? level + 1 : level);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), development() ? points + 1 : points);
}

TEST_P(CheatPanel, HealthAndStaminaAreSetOnTheHero) {
    hero().Health.Set(10.0f);
    hero().stats.stamina.Set(1.0f);
    const float staminaMax = hero().stats.stamina.Max;
    cheats->AddHealth();
    cheats->ResetStamina();
    EXPECT_FLOAT_EQ(hero().Health.Max, development() ? 1'000'000.0f : 100.0f);
    EXPECT_FLOAT_EQ(hero().Health.Current, development() ? 1'000'000.0f : 10.0f);
    EXPECT_FLOAT_EQ(hero().stats.stamina.Current, development() ? staminaMax : 1.0f);
}

TEST_P(CheatPanel, TheTeleportLandsOnTheGroundUnderTheMarkOrStaysWithoutOne) {
    mark->transform().setPosition({200.0f, 0.0f, 200.0f});  // nothing below
    cheats->Teleport();
    EXPECT_LT(body->transform().position().x, 1.0f) << "a ray that hits nothing leaves the hero";
    mark->transform().setPosition({50.0f, 0.0f, 50.0f});
    cheats->Teleport();
    const engine::Vec3 at = body->transform().position();
    if (development()) {
        EXPECT_NEAR(at.x, 50.0f, 0.01f);
        EXPECT_NEAR(at.y, 4.0f, 0.01f) << "the top of the box";
    } else {
        EXPECT_LT(at.x, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, CheatPanel, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Development" : "Release"; });

}  // namespace
