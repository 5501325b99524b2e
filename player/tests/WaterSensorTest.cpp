/*
 * Checks how a WaterSensor counts the water volumes it overlaps and what it reports from them.
 * Some tests move a body through real trigger volumes, others call the trigger callbacks directly
 * to get orders that movement would not give. A callback changes the count and the last entered
 * volume at once, but InWater() follows only when the surface check runs, so the tests step frames
 * or call CheckSurface() before reading it.
 */
#include <gtest/gtest.h>

#include "foundation/app/GameManager.hpp"
#include "player/sensors/WaterSensor.hpp"
#include "player/tests/WaterFixture.hpp"

using namespace engine;
using Game::WaterSensor;

namespace {

class WaterSensing : public playertest::WaterScene {
protected:
    // The switch is static and outlives a test. Resetting it in the destructor works even when an
    // assertion ends the test early.
    ~WaterSensing() override { Game::Managers::GameManager::ShowDebugs = false; }
};

TEST_F(WaterSensing, NoWaterIsKnownBeforeAnyWasMet) {
    WaterSensor& sensor = sensorBody<WaterSensor>({0.0f, 5.0f, 0.0f});
    frame();
    EXPECT_EQ(WaterSensor::WaterLayerNumber, 4) << "the layer named \"Water\"";
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), -1000.0f);
    EXPECT_FALSE(sensor.InWater());
    EXPECT_TRUE(sensor.gameIsStarted);
    EXPECT_EQ(sensor.sensorCollider.get(), sensor.get<Collider>()) << "taken from its object on wake";
}

TEST_F(WaterSensing, OverlappingVolumesAreCountedAndLeavingBothEndsTheWater) {
    lake("West", 1.0f, {-6.0f, 0.0f, 0.0f}, 5.0f);  // x in [-11, -1]
    lake("East", 2.0f, {2.0f, 0.0f, 0.0f}, 4.0f);   // x in [-2, 6]
    // Starts clear of West, whose near edge is at x = -11, so the first entry comes from the move
    // below.
    WaterSensor& sensor = sensorBody<WaterSensor>({-20.0f, 0.0f, 0.0f});
    frame();

    moveBodyTo({-5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(sensor.InWater());
    EXPECT_EQ(sensor.waterTriggersCount, 1);
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), 1.0f) << "the volume's pivot";

    // The sensor sphere has radius 0.25 and spans x from -1.75 to -1.25, inside both volumes. The
    // height is now that of East, the one entered last.
    moveBodyTo({-1.5f, 0.0f, 0.0f});
    EXPECT_EQ(sensor.waterTriggersCount, 2);
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), 2.0f);
    EXPECT_EQ(sensor.lastEnteredTrigger.get()->gameObject().name(), "East");

    moveBodyTo({3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(sensor.InWater()) << "still in the second volume";
    EXPECT_EQ(sensor.waterTriggersCount, 1);

    moveBodyTo({20.0f, 0.0f, 0.0f});
    EXPECT_FALSE(sensor.InWater());
    EXPECT_EQ(sensor.waterTriggersCount, 0);
    EXPECT_EQ(sensor.lastEnteredTrigger.get(), nullptr);
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), 2.0f) << "the last height is kept";
}

TEST_F(WaterSensing, OnlyWaterCountsAndTheLastVolumeIsNeverCountedTwice) {
    BoxCollider& water = lake("Lake", 0.0f);
    BoxCollider& fog = lake("Fog", 3.0f, {40.0f, 0.0f, 0.0f});
    // Built like a lake around the sensor's position, then moved off the water layer, so the layer
    // is the only reason to ignore it.
    fog.gameObject().setLayer(0);
    WaterSensor& sensor = sensorBody<WaterSensor>({40.0f, 0.0f, 0.0f});
    frame();
    EXPECT_EQ(sensor.waterTriggersCount, 0) << "a trigger on another layer";
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), -1000.0f);

    // The second entry is the same volume as the last one entered, so the count stays 1. The first
    // leave brings it to 0, and the two further leaves change nothing.
    sensor.onTriggerBegin(water);
    sensor.onTriggerBegin(water);
    EXPECT_EQ(sensor.waterTriggersCount, 1) << "re-entering the last one entered";
    sensor.onTriggerEnd(water);
    sensor.onTriggerEnd(water);
    sensor.onTriggerEnd(fog);
    EXPECT_EQ(sensor.waterTriggersCount, 0) << "never below 0";
    sensor.CheckSurface();
    EXPECT_FALSE(sensor.InWater());
}

TEST_F(WaterSensing, ResetForgetsAllWater) {
    lake("Lake", 0.5f);
    WaterSensor& sensor = sensorBody<WaterSensor>({0.0f, -1.0f, 0.0f});
    frame();
    // The first frame reports the trigger and the second lets the sensor check it.
    frame();
    ASSERT_TRUE(sensor.InWater());
    // Sets the surface flags so that their clearing by Reset() is visible.
    sensor.currSurfaceStatePack.SetTypePack(true, true, true);
    sensor.Reset();
    EXPECT_EQ(sensor.waterTriggersCount, 0);
    EXPECT_EQ(sensor.lastEnteredTrigger.get(), nullptr);
    EXPECT_FALSE(sensor.currSurfaceStatePack.AboveGround);
    EXPECT_FALSE(sensor.AboveWater());
    EXPECT_FALSE(sensor.InWater());
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), -1000.0f);
}

TEST_F(WaterSensing, DebugLinesFollowTheSensorsFlagAndTheGlobalSwitch) {
    // Far from the sensor, so the physics world reports no contact and the log holds only what the
    // direct calls cause.
    BoxCollider& water = lake("Lake", 0.0f, {100.0f, 0.0f, 0.0f});
    WaterSensor& sensor = sensorBody<WaterSensor>({0.0f, 10.0f, 0.0f});
    sensor.onTriggerBegin(water);
    sensor.onTriggerEnd(water);
    EXPECT_EQ(log.count(LogLevel::Info), 0u) << "quiet without the flag";

    sensor.DebugLog = true;
    sensor.onTriggerBegin(water);
    sensor.onTriggerEnd(water);
    EXPECT_TRUE(log.has(LogLevel::Info, "Вошел в триггер: 1 Lake"));
    EXPECT_FALSE(log.hasContaining(LogLevel::Info, "Вышел")) << "leaving also needs the global switch";

    Game::Managers::GameManager::ShowDebugs = true;
    sensor.onTriggerBegin(water);
    sensor.onTriggerEnd(water);
    sensor.setEnabled(false);
    sensor.setEnabled(true);
    EXPECT_TRUE(log.has(LogLevel::Info, "Вышел из триггера: 0"));
    EXPECT_TRUE(log.has(LogLevel::Info, "Сенсор воды проснулся."));
}

}  // namespace
