/*
 * Exercises a sensor that looks for ground and water under a body. It learns from two sources: a
 * ray cast straight down, whose hits stay in surfaceRaycastHits, and the water volume the body
 * itself is in. The tests set up slabs and lakes, let a frame or a direct CheckSurface call
 * refresh the sensor, then read its flags and heights. Being in water takes precedence over water
 * seen by the ray, for the flag and for the height.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider.hpp"
#include "player/sensors/SurfaceSensor.hpp"
#include "player/tests/WaterFixture.hpp"

using namespace engine;
using Game::SurfaceSensor;

namespace {

class SurfaceSensing : public playertest::WaterScene {
protected:
    // The sensor 2 m above the origin with its default 3 m ray.
    SurfaceSensor& sensorAt(Vec3 at = {0.0f, 2.0f, 0.0f}) {
        SurfaceSensor& s = sensorBody<SurfaceSensor>(at);
        // The sensor has made its first check when this returns, so slabs and lakes must be in the
        // scene before the call.
        frame();
        return s;
    }
};

TEST_F(SurfaceSensing, AfterWakeNoGroundAndNoWaterAreKnown) {
    SurfaceSensor& sensor = sensorBody<SurfaceSensor>({0.0f, 50.0f, 0.0f});
    // The height reads -1000 before any check, and the frame leaves it so because nothing lies
    // within 3 m below y = 50.
    EXPECT_FLOAT_EQ(sensor.CurrGroundSurfaceHeight(), -1000.0f);
    frame();
    EXPECT_FALSE(sensor.AboveGround());
    EXPECT_FLOAT_EQ(sensor.CurrGroundSurfaceHeight(), -1000.0f);
}

TEST_F(SurfaceSensing, TheHighestGroundWithinReachIsTaken) {
    slab("Ground", 0.0f);
    // From y = 2 the ray meets the shelf after 1.4 m and the ground after 2 m, so both are listed
    // and the higher one gives the height.
    slab("Shelf", 0.6f, {}, 0.2f);
    SurfaceSensor& sensor = sensorAt();
    EXPECT_TRUE(sensor.AboveGround());
    EXPECT_FALSE(sensor.AboveWater());
    EXPECT_NEAR(sensor.CurrGroundSurfaceHeight(), 0.6f, 1e-4f);
    EXPECT_EQ(sensor.surfaceRaycastHits.size(), 2u);

    moveBodyTo({30.0f, 2.0f, 0.0f});
    EXPECT_FALSE(sensor.AboveGround()) << "nothing below";
    EXPECT_NEAR(sensor.CurrGroundSurfaceHeight(), 0.6f, 1e-4f) << "a check without ground keeps the old height";
    EXPECT_TRUE(sensor.surfaceRaycastHits.empty());
}

TEST_F(SurfaceSensing, GroundBeyondTheRayIsOutOfReach) {
    // The slab's top is 3.5 m below the sensor: past the default 3 m ray, within one of 4 m.
    slab("Deep", -1.5f);
    SurfaceSensor& sensor = sensorAt();
    EXPECT_FALSE(sensor.AboveGround()) << "the ray ends at y = -1";
    sensor.CheckingRayLenght = 4.0f;
    // Checking by hand applies the new length without waiting for a frame.
    sensor.CheckSurface();
    EXPECT_TRUE(sensor.AboveGround());
}

TEST_F(SurfaceSensing, OnlyTheSurfaceLayersAreSeen) {
    slab("Ground", 0.0f, {}, 1.0f, 9);
    SurfaceSensor& sensor = sensorAt();
    EXPECT_TRUE(sensor.AboveGround());
    sensor.SurfaceLayerMask = LayerMask::only(8);
    sensor.CheckSurface();
    EXPECT_FALSE(sensor.AboveGround());
}

TEST_F(SurfaceSensing, WaterBelowIsReportedUntilTheBodyIsInIt) {
    slab("Bed", -6.0f);
    // The surface is at y = 0 and the volume's pivot sits 0.25 above it, so
    // the two heights the sensor can take apart differ.
    BoxCollider& water = lake("Lake", 0.25f);
    // The box centre lies at 0.25 - 2.25 = -2.
    water.setCenter({0.0f, -2.25f, 0.0f});  // top face at y = 0
    SurfaceSensor& sensor = sensorAt();
    EXPECT_TRUE(sensor.AboveWater());
    EXPECT_FALSE(sensor.AboveGround()) << "the bed is out of reach";
    EXPECT_NEAR(sensor.CurrWaterSurfaceHeight(), 0.0f, 1e-4f) << "the ray's hit on the surface";

    moveBodyTo({0.0f, -1.0f, 0.0f});
    EXPECT_TRUE(sensor.InWater());
    EXPECT_FALSE(sensor.AboveWater()) << "in water wins";
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), 0.25f) << "the entered volume's height stays";
}

TEST_F(SurfaceSensing, AWaterHitBelowASwimmingBodyKeepsTheTriggersHeight) {
    lake("Lake", 3.0f, {}, 10.0f, 2.0f);   // the body swims in it: y in [1, 3]
    lake("Pool", -0.2f, {}, 10.0f, 1.0f);  // another water volume below, within reach
    SurfaceSensor& sensor = sensorAt({0.0f, 2.0f, 0.0f});
    frame();
    ASSERT_TRUE(sensor.InWater());
    bool sawPool = false;
    for (const RaycastHit& hit : sensor.surfaceRaycastHits)
        sawPool = sawPool || hit.collider.get()->gameObject().name() == "Pool";
    EXPECT_TRUE(sawPool) << "the ray does see the lower water";
    EXPECT_FALSE(sensor.AboveWater());
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), 3.0f);
}

TEST_F(SurfaceSensing, AtMostTenHitsAreTakenTheNearestFirst) {
    // The tops run from 0 down to -5.5 and the 20 m ray reaches y = -18, so the limit of ten, not
    // the range, drops Slab10 and Slab11.
    for (int i = 0; i < 12; ++i) slab("Slab" + std::to_string(i), -0.5f * static_cast<float>(i), {}, 0.1f);
    SurfaceSensor& sensor = sensorAt({0.0f, 2.0f, 0.0f});
    sensor.CheckingRayLenght = 20.0f;
    sensor.CheckSurface();
    ASSERT_EQ(sensor.surfaceRaycastHits.size(), 10u);
    EXPECT_EQ(sensor.surfaceRaycastHits.front().collider.get()->gameObject().name(), "Slab0");
    EXPECT_EQ(sensor.surfaceRaycastHits.back().collider.get()->gameObject().name(), "Slab9");
    EXPECT_NEAR(sensor.CurrGroundSurfaceHeight(), 0.0f, 1e-4f);
}

}  // namespace
