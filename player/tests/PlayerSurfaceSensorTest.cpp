/*
 * Checks the hero's surface sensor at the three places where it acts on other components: it
 * passes the water height to the underwater effect, makes the hero drown while he sits in a
 * vehicle, and installs the resurrection callback of the death manager. Each test calls start to
 * build the scene in a fixed order, then moves the body or runs frames and reads the effect, the
 * hero's health or the event.
 */
#include <gtest/gtest.h>

#include <vector>

#include "camera/framework/UnderwaterEffect.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/sensors/PlayerSurfaceSensor.hpp"
#include "player/tests/WaterFixture.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

using namespace engine;
using Game::PlayerSurfaceSensor;

namespace {

class HeroSurface : public playertest::WaterScene {
protected:
    // The hero at `at` with his sensor, the managers and the underwater effect.
    void start(Vec3 at) {
        // Created before the sensor wakes, because the sensor looks the effect up at that moment.
        underwater = &object("Camera").addComponent<Game::UnderwaterEffect>();
        sensor = &sensorBody<PlayerSurfaceSensor>(at, "Hero", false);
        hero = &body->addComponent<Game::Player>();
        sensor->player = Ref<Game::Player>(hero);
        // The body wakes only here, once the sensor has its player reference. The managers follow,
        // so the hero already exists when they look for him.
        body->setActive(true);
        GameObject& managers = object("Managers");
        managers.addComponent<Game::PlayerManager>();
        interactions = &managers.addComponent<Game::PlayerInteractionsManager>();
        deaths = &managers.addComponent<Game::PlayerDieManager>();
    }

    Game::UnderwaterEffect* underwater = nullptr;
    PlayerSurfaceSensor* sensor = nullptr;
    Game::Player* hero = nullptr;
    Game::PlayerInteractionsManager* interactions = nullptr;
    Game::PlayerDieManager* deaths = nullptr;
};

TEST_F(HeroSurface, TheWaterHeightReachesTheUnderwaterEffectOverAndInWater) {
    lake("Lake", 0.0f, {}, 5.0f);
    start({20.0f, 2.0f, 0.0f});
    frame();
    EXPECT_EQ(sensor->underwaterEffect.get(), underwater) << "found on wake";
    EXPECT_FLOAT_EQ(sensor->CurrGroundSurfaceHeight(), -1000.0f) << "the wake copies the unknown water height";
    EXPECT_FLOAT_EQ(underwater->depth, -1000.0f) << "dry land tells it nothing";

    moveBodyTo({0.0f, 2.0f, 0.0f});  // over the lake
    ASSERT_TRUE(sensor->AboveWater());
    EXPECT_NEAR(underwater->depth, 0.0f, 1e-4f);

    // Puts the unknown height back, so that the 0 expected below must come from a new report made
    // in the water and not from the one made above it.
    underwater->depth = -1000.0f;
    moveBodyTo({0.0f, -1.0f, 0.0f});  // in it
    ASSERT_TRUE(sensor->InWater());
    EXPECT_FLOAT_EQ(underwater->depth, 0.0f);
}

TEST_F(HeroSurface, TheHeroDrownsThroughTheSensorOnlyInAVehicle) {
    lake("Lake", 0.0f, {}, 5.0f);
    start({0.0f, -1.0f, 0.0f});
    hero->Health.Setup(100.0f, 100.0f);
    frames(2);
    ASSERT_TRUE(sensor->InWater());
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f) << "on foot the player's own step checks drowning";

    // Seated, as getting in leaves him: the player's own step is off.
    interactions->inVehicle = true;
    interactions->sitInVehicle = true;
    hero->setEnabled(false);
    frames(5);
    // 100 / 10 per second over 5 steps of 0.02 s.
    EXPECT_NEAR(hero->Health.Current, 99.0f, 1e-3f);
    EXPECT_EQ(hero->LastDamageType, Game::DamageType::Water);
}

TEST_F(HeroSurface, SettingUpReplacesTheResurrectionCallback) {
    start({0.0f, 5.0f, 0.0f});
    int earlier = 0;
    deaths->PlayerResurrectEvent.add([&earlier](float) { ++earlier; });
    sensor->Init();
    deaths->PlayerResurrectEvent.raise(12.0f);
    // A count of 1 would also fit an Init that did nothing. Only together with the silent earlier
    // listener does it show that a new callback took the old one's place.
    EXPECT_EQ(earlier, 0) << "assigned, not added";
    EXPECT_EQ(deaths->PlayerResurrectEvent.count(), 1u);
}

}  // namespace
