#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ParticleSystem.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/sensors/CharacterWaterSensor.hpp"
#include "player/tests/WaterFixture.hpp"

using namespace engine;
using Game::CharacterWaterSensor;

namespace {

// A body that records the drowning calls it gets.
class Swimmer : public Game::HitEntity {
public:
    struct Call {
        float waterHeight;
        float multiplier;
    };
    std::vector<Call> calls;
    void Drowning(float waterHeight, float multiplier) override { calls.push_back({waterHeight, multiplier}); }
};

class Drowning : public playertest::WaterScene {
protected:
    // The sensor on a swimming body at `at`, with a splash ring set before it wakes.
    void start(Vec3 at) {
        sensor = &sensorBody<CharacterWaterSensor>(at, "Body", false);
        swimmer = &body->addComponent<Swimmer>();
        splash = &object("Splash").addComponent<ParticleSystem>();
        sensor->WaterEffect = Ref<ParticleSystem>(splash);
        body->setActive(true);
        sensor->Init(*swimmer);
    }

    CharacterWaterSensor* sensor = nullptr;
    Swimmer* swimmer = nullptr;
    ParticleSystem* splash = nullptr;
};

TEST_F(Drowning, ABodyDeepBelowTheSurfaceDrownsAndAShallowOneDries) {
    struct Row {
        float waterHeight;
        float bodyY;
        bool drowns;
        bool splashes;
    };
    const Row rows[] = {
        {0.0f, -2.0f, true, true},                                      // 2 m under
        {0.0f, -1.6f, true, true},                                      // exactly at the drowning depth
        {0.0f, -1.0f, false, true},                                     // shallow: wet but not drowning
        {0.0f, -0.25f, false, true},                                    // the splash needs 0.2 m of water
        {0.0f, -0.1f, false, false}, {-1000.0f, -50.0f, false, false},  // no water known: nobody drowns
    };
    start({0.0f, 0.0f, 0.0f});
    for (const Row& r : rows) {
        swimmer->calls.clear();
        swimmer->IsInWater = true;
        body->transform().setPosition({3.0f, r.bodyY, 4.0f});
        sensor->waterHeight = r.waterHeight;
        sensor->SlowUpdate();
        ASSERT_EQ(swimmer->calls.size(), r.drowns ? 1u : 0u) << r.bodyY;
        if (r.drowns) {
            EXPECT_FLOAT_EQ(swimmer->calls[0].waterHeight, r.waterHeight - 1.6f);
            EXPECT_FLOAT_EQ(swimmer->calls[0].multiplier, 1.0f);
            EXPECT_TRUE(swimmer->IsInWater) << "drowning leaves the flag to the body";
        } else {
            EXPECT_FALSE(swimmer->IsInWater) << r.bodyY;
        }
        EXPECT_EQ(splash->emission.enabled, r.splashes) << r.bodyY;
        if (r.splashes) {
            EXPECT_EQ(splash->transform().position(), Vec3(3.0f, r.waterHeight, 4.0f));
        }
    }
}

TEST_F(Drowning, TheCheckRunsEveryQuarterSecondOfPhysicsSteps) {
    lake("Lake", 0.0f);
    start({0.0f, -3.0f, 0.0f});
    EXPECT_FALSE(splash->emission.enabled) << "switched off on wake";
    frames(27);  // 0.54 s
    // Calls at the first step, then one per 0.25 s (a float timer may land a step late).
    const std::size_t n = swimmer->calls.size();
    EXPECT_TRUE(n == 2u || n == 3u) << n;
    EXPECT_TRUE(splash->emission.enabled);
}

TEST_F(Drowning, ABodyThatLeftTheLakeIsStillDrownedBelowTheLastHeight) {
    lake("Lake", 0.0f, {}, 5.0f);
    start({0.0f, -1.0f, 0.0f});
    frames(3);
    ASSERT_TRUE(sensor->InWater());
    moveBodyTo({30.0f, -2.0f, 0.0f});  // out of the volume, lower than 0 - 1.6
    ASSERT_FALSE(sensor->InWater());
    swimmer->calls.clear();
    sensor->SlowUpdate();
    EXPECT_EQ(swimmer->calls.size(), 1u);
}

TEST_F(Drowning, WithoutABodyToWatchNothingHappens) {
    sensor = &sensorBody<CharacterWaterSensor>({0.0f, -5.0f, 0.0f});
    sensor->waterHeight = 0.0f;
    sensor->SlowUpdate();
    frames(3);
    EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Exception), 0u);
}

}  // namespace
