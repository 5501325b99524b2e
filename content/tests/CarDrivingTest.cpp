// The citizen car on the district's streets with real physics: the hero takes
// it and drives it through the input hub's axes, as the player does with the
// on-screen pedals and wheel.
#include <gtest/gtest.h>

#include <cmath>

#include "content/city/DistrictBuilder.hpp"
#include "content/city/DistrictGenerator.hpp"
#include "content/city/DistrictParameters.hpp"
#include "content/tests/HeroFixture.hpp"
#include "content/vehicles/VehicleTemplates.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/input/Input.hpp"
#include "engine/io/Resources.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/stats/StatsManager.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "vehicles/car/CarController.hpp"
#include "vehicles/car/CarSpecific.hpp"
#include "vehicles/car/DrivableCar.hpp"
#include "vehicles/car/SteeringWheels.hpp"
#include "player/sensors/WaterSensor.hpp"
#include "vehicles/core/VehicleSound.hpp"

namespace {

using content::city::DistrictLayout;
using content::city::DistrictParameters;
using engine::Vec3;
using Game::GlobalComponent::PoolManager;

// Each test starts with the car parked on the street and the hero standing 4 m to its side. The
// logic pointer stays null until getIn, so tests that use it must call that first.
class CarDriving : public herotest::HeroTest {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp keeps the test body from running, so the bodies can use the
        // street and the car without checking them again.
        const auto* parameters = engine.resources().load<DistrictParameters>(DistrictParameters::ResourcePath);
        ASSERT_NE(parameters, nullptr);
        layout = content::city::GenerateDistrict(*parameters);
        content::city::BuildDistrict(*scene, layout);
        // The longest street along x: the car starts at its west end facing east.
        const content::city::Street* longest = nullptr;
        // The length is to.x minus from.x, so a street must run from west to east to count as
        // long. The strict comparison keeps the first of two equally long streets.
        for (const auto& s : layout.streets)
            if (s.alongX && (!longest || s.to.x - s.from.x > longest->to.x - longest->from.x)) longest = &s;
        ASSERT_NE(longest, nullptr);
        street = *longest;
        // Ten metres in from the west end, which leaves nearly the whole street ahead for the
        // speed runs.
        start = street.from + Vec3{10.0f, 0.0f, 0.0f};
        aiming = &object("Aiming").addComponent<Game::Character::CharacterController::TargetManager>();
        body = &content::hero::spawnHero(*scene, start + Vec3{0.0f, 0.0f, -4.0f});
        player = body->get<Game::Player>();
        frame();
        // Taken from the pool rather than created directly, so that a test can hand the car back
        // through ReturnToPool. The yaw of 90 degrees points it east, and the 0.3 m of height lets
        // it drop onto its wheels.
        car = PoolManager::Instance()
                  .GetFromPool(*engine.world().templateObject(content::vehicles::kCitizenCars[0]),
                               start + Vec3{0.0f, 0.3f, 0.0f}, engine::Quat::fromEuler(0.0f, 90.0f, 0.0f))
                  .get<Game::DrivableCar>();
        ASSERT_NE(car, nullptr);
        run(1.0f);  // settles on its wheels
    }

    // The hero takes the car as the vehicle side hands it over.
    void getIn() {
        // The manager is told about the vehicle before Drive, so the ride begins with that state
        // in place. The controller is read only after Drive, since a car without a driver has
        // none; a second ride in the same test must therefore call getIn again to refresh the
        // pointer.
        Game::PlayerInteractionsManager* side = Game::PlayerInteractionsManager::Instance();
        side->LastDrivableVehicle = engine::Ref<Game::DrivableVehicle>(car);
        side->inVehicle = true;
        car->Drive(*player);
        logic = dynamic_cast<Game::CarController*>(car->Controller());
        ASSERT_NE(logic, nullptr);
        logic->Animate(*car);
    }

    // Registers the axis on first use. Tests set a value once and then run many frames, relying on
    // it to hold until it is set again.
    void axis(const std::string& name, float value) {
        engine::Input& input = engine.input();
        if (!input.axisExists(name)) input.registerAxis(name);
        input.setAxis(name, value);
    }
    // Positive throttle drives forward; negative brakes and, from a standstill, reverses. Positive
    // steer is to the right, and leaving it out centres the wheel.
    void pedals(float throttle, float steer = 0.0f) {
        axis("Vertical", throttle);
        axis("Horizontal", steer);
    }
    engine::Rigidbody& carBody() { return *car->GetMainRigidbody(); }
    // Signed: reversing gives negative values, so checks for standing still take the absolute
    // value.
    float kmh() { return car->Speed(); }
    // One wheel off the ground is enough for false; a car with no wheels would pass.
    bool allWheelsGrounded() {
        for (const auto& w : car->wheels)
            if (!w->isGrounded()) return false;
        return true;
    }

    DistrictLayout layout;
    content::city::Street street;
    Vec3 start;
    // Both pointers are borrowed: the objects belong to the world and its pools, and stay readable
    // after going back to a pool.
    Game::DrivableCar* car = nullptr;
    Game::CarController* logic = nullptr;
};

TEST_F(CarDriving, TheParkedCarRestsOnItsFourWheelsOnTheStreet) {
    EXPECT_TRUE(allWheelsGrounded());
    EXPECT_TRUE(car->OnGround);
    EXPECT_LT(std::abs(kmh()), 0.5f);
    EXPECT_NEAR(carBody().transform().up().y, 1.0f, 0.01f);
    EXPECT_TRUE(car->IsAbleToEnter());
}

TEST_F(CarDriving, ThrottleShiftsUpThroughTheGearsToTheTopSpeedWithTheEnginePitchAndClipOfEachGear) {
    getIn();
    const engine::AudioSource& engineSource = *logic->EngineAudioSource;
    const Game::CarSpecific& model = *logic->carSpecific;
    EXPECT_EQ(logic->currGear, 0);
    EXPECT_FLOAT_EQ(engineSource.pitch(), Game::CarController::StartPitch);
    // 90 * 0.7 / 5 gives 12.6 km/h.
    EXPECT_NEAR(logic->speedToNextGear, 90.0f * 0.7f / 5.0f, 1e-3f) << "a taxi tops at 90 km/h";

    pedals(1.0f);
    int highest = 0;
    float fastest = 0.0f;
    // Stops after 600 steps or 30 m before the east end of the street, whichever comes first, so
    // the car does not run out of road while being measured.
    for (int step = 0; step < 600 && car->transform().position().x < street.to.x - 30.0f; ++step) {
        frame();
        // One gear of slack: once gear 3 has been reached, gear 2 still passes and gear 1 fails.
        EXPECT_GE(logic->currGear, highest - 1) << "no downshift under full throttle";
        highest = std::max(highest, logic->currGear);
        fastest = std::max(fastest, kmh());
        ASSERT_GT(engineSource.pitch(), 0.35f);
        ASSERT_LT(engineSource.pitch(), 2.05f);
        if (logic->currGear > 0) {
            // Gears above 5 share the clip at index 5, so the index is capped. Gear 0 is left out
            // of this check.
            const std::size_t clip = static_cast<std::size_t>(std::min(logic->currGear, 5));
            ASSERT_EQ(engineSource.clip(), model.EngineSounds[clip]) << "gear " << logic->currGear;
        }
    }
    EXPECT_GE(highest, 5);
    EXPECT_GT(fastest, 80.0f);
    // The 5 percent margin allows a small overshoot, up to 94.5 km/h.
    EXPECT_LT(fastest, 90.0f * 1.05f) << "the pull stops at the top speed";
    EXPECT_TRUE(engineSource.isPlaying());
}

TEST_F(CarDriving, BrakingLightsTheTailLightsAndPlaysTheBrakeSoundUntilTheCarStandsThenItReverses) {
    getIn();
    pedals(1.0f);
    run(2.0f);
    ASSERT_GT(kmh(), 30.0f);
    const Game::CarSpecific& model = *logic->carSpecific;
    for (const auto& light : model.Taillights) EXPECT_FALSE(light->activeSelf());

    pedals(-1.0f);
    frames(2);
    EXPECT_TRUE(logic->isBraking);
    for (const auto& light : model.Taillights) EXPECT_TRUE(light->activeSelf());
    EXPECT_TRUE(logic->BrakeAudioSource->isPlaying());
    // Braking replaces the drive: each wheel gets the full brake torque and no motor torque at the
    // same time.
    for (const auto& w : logic->wheels) {
        EXPECT_FLOAT_EQ(w->brakeTorque(), Game::CarController::PullForce);
        EXPECT_FLOAT_EQ(w->motorTorque(), 0.0f);
    }
    // The limit of 500 only keeps a car that never stops from hanging the test; the check below is
    // stricter. At 0.02 s a step, 250 steps are five seconds.
    int steps = 0;
    while (kmh() > 1.0f && steps < 500) frame(), ++steps;
    EXPECT_LT(steps, 250) << "stops within five seconds";

    // Past a standstill the same pedal reverses, to half the top speed at most.
    float slowest = 0.0f;
    // The pedal is still at -1 from the braking above. Reverse speeds are negative, so the minimum
    // finds the fastest one; its bound is -45 * 1.05, or -47.25 km/h.
    for (int i = 0; i < 150; ++i) {
        frame();
        slowest = std::min(slowest, kmh());
    }
    EXPECT_FALSE(logic->isBraking);
    for (const auto& light : model.Taillights) EXPECT_FALSE(light->activeSelf());
    EXPECT_LT(slowest, -20.0f);
    EXPECT_GT(slowest, -45.0f * 1.05f);
    EXPECT_EQ(logic->currGear, 0) << "reversing stays in the lowest gear";
}

TEST_F(CarDriving, SteeringTurnsTheFrontWheelsAndTheCarTowardThatSide) {
    getIn();
    pedals(1.0f);
    run(1.5f);
    pedals(1.0f, 1.0f);
    // Taken before the first steered frame, so the comparison below covers the whole turn.
    const Vec3 before = car->transform().forward();
    frame();
    for (const auto& w : car->steeringWheels->Wheels) EXPECT_FLOAT_EQ(w->steerAngle(), 30.0f);
    EXPECT_FLOAT_EQ(car->wheels[2]->steerAngle(), 0.0f) << "the rear wheels do not steer";
    run(1.0f);
    // From east (1, 0, 0) to south (0, 0, -1) the cross product has y = 0 * 0 - 1 * -1 = 1, which
    // the factor -1 turns negative. The sign tells the side only for turns under 180 degrees, so a
    // much longer run could flip it.
    const Vec3 after = car->transform().forward();
    // Facing east, a right turn heads south (-z).
    EXPECT_LT(engine::cross(before, after).y * -1.0f, 0.0f) << "turned clockwise seen from above";
    EXPECT_NEAR(car->transform().up().y, 1.0f, 0.05f) << "the roll stabilisation keeps it upright";
}

TEST_F(CarDriving, TheDrivingStatRaisesTheTopSpeedAndTheGearRanges) {
    // Saved before the ride begins, because the gear range is checked straight after getIn with no
    // frame in between.
    Game::StatsManager::SaveStat(Game::StatsList::DrivingMaxSpeed, 5);
    getIn();
    const float stat = player->stats.GetPlayerStat(Game::StatsList::DrivingMaxSpeed);
    ASSERT_GT(stat, 1.0f) << "an upgraded driving stat";
    // The argument selects reverse, which has half the limit. With a stat of 1.2, for example, the
    // limits would be 108 and 54 km/h and the gear range 15.12 km/h.
    EXPECT_NEAR(logic->CalcMaxSpeed(false), 90.0f * stat, 1e-3f);
    EXPECT_NEAR(logic->CalcMaxSpeed(true), 45.0f * stat, 1e-3f);
    EXPECT_NEAR(logic->speedToNextGear, 90.0f * stat * 0.7f / 5.0f, 1e-3f);
}

TEST_F(CarDriving, ACarInTheAirOrOnItsRoofHasNoGroundNoPullAndCannotBeLeft) {
    getIn();
    struct Row {
        const char* what;
        engine::Quat rotation;
        float lift;
    };
    for (const Row& r : {Row{"lifted 5 m", engine::Quat::fromEuler(0.0f, 90.0f, 0.0f), 5.0f},
                         Row{"on its roof", engine::Quat::fromEuler(0.0f, 90.0f, 180.0f), 1.2f}}) {
        SCOPED_TRACE(r.what);
        // Position, rotation and both velocities are all reset, since the second row starts from
        // whatever state the first one left. Leftover speed would otherwise look like engine pull.
        carBody().setPosition(start + Vec3{0.0f, r.lift, 0.0f});
        carBody().setRotation(r.rotation);
        carBody().setVelocity(Vec3::zero());
        carBody().setAngularVelocity(Vec3::zero());
        pedals(1.0f);
        // Two frames are enough to refresh the ground state, while the lifted car is still well
        // above the street.
        frames(2);
        EXPECT_FALSE(car->OnGround);
        EXPECT_FALSE(logic->EnabledToExit());
        // Only the part of the velocity along the car's nose counts, so the speed of the fall does
        // not disturb the check.
        const float along = engine::dot(carBody().velocity(), car->transform().forward());
        EXPECT_LT(std::abs(along), 0.5f) << "no pull without the wheels on the ground";
    }
}

TEST_F(CarDriving, GettingOutOpensTheDoorAndGivesTheDrivingLogicBackOnlyAfterTheDoorAnimation) {
    getIn();
    const Game::CarSpecific& model = *logic->carSpecific;
    const engine::Animator& doors = *model.CarAnimator;
    EXPECT_TRUE(doors.getBool(Game::CarSpecific::EnterInCarAnimatorBool)) << "the get-in opened the door";
    // Held by reference because the car drops its controller later, while the pooled object itself
    // lives on and can still be asked whether it is active.
    engine::GameObject& logicObject = logic->gameObject();
    car->GetOut();
    EXPECT_FALSE(doors.getBool(Game::CarSpecific::EnterInCarAnimatorBool));
    EXPECT_FALSE(logic->IsInitialized);
    // Stops 0.2 s before the animation ends; the 0.4 s run further down then lands 0.2 s after it.
    // The two checks thus bracket the moment of return.
    run(model.GetOutAnimationTime - 0.2f);
    EXPECT_TRUE(logicObject.activeInHierarchy()) << "still on the car while the door closes";
    EXPECT_EQ(PoolManager::Instance().PrefabOf(logicObject), engine.world().templateObject("CarController"));
    run(0.4f);
    EXPECT_FALSE(logicObject.activeInHierarchy()) << "back in its pool";
    EXPECT_EQ(car->Controller(), nullptr);
    // With the driving logic gone, the wheels are left holding the parking brake torque.
    for (const auto& w : car->wheels) EXPECT_FLOAT_EQ(w->brakeTorque(), Game::CarController::BrakeTorque);
}

TEST_F(CarDriving, TheNextRideTakesCleanDrivingLogicFromThePool) {
    getIn();
    pedals(1.0f);
    run(3.0f);
    // The first ride must leave a gear above 1 behind, or finding gear 0 on the second ride would
    // prove nothing about the reset.
    ASSERT_GT(logic->currGear, 1);
    car->AnimateGetInOut(false);  // an instant exit: the logic goes back at once
    Game::CarController* first = logic;
    car->GetOut();
    EXPECT_EQ(car->Controller(), nullptr);
    EXPECT_FALSE(first->gameObject().activeInHierarchy());
    pedals(0.0f);
    run(3.0f);

    getIn();
    // Getting the same object back is what gives the following checks their meaning: they look at
    // reused state, not at a fresh controller.
    EXPECT_EQ(logic, first) << "the same pooled object";
    EXPECT_EQ(logic->currGear, 0);
    EXPECT_FLOAT_EQ(logic->gearEffect, 1.0f);
    EXPECT_FALSE(logic->isBraking);
    EXPECT_TRUE(logic->IsInitialized);
    ASSERT_NE(logic->VehicleSpecific.get(), nullptr) << "a model copy of its own for the ride";
    // The ride works on its own copy, so the car's prefab is not the object being changed.
    EXPECT_NE(logic->VehicleSpecific.get(), car->VehicleSpecificPrefab.get());
}

TEST_F(CarDriving, ACarGivenBackToItsPoolWithTheHeroInsideEndsTheRideAndReturnsLogicAndModelData) {
    getIn();
    pedals(1.0f);
    run(1.0f);
    // Both pointers are saved first, because the return clears the car's controller and the
    // controller's model, and the checks need to reach the objects afterwards.
    Game::CarController* taken = logic;
    Game::VehicleSpecific* model = logic->VehicleSpecific.get();
    ASSERT_TRUE(PoolManager::Instance().ReturnToPool(*car));
    EXPECT_EQ(car->Controller(), nullptr);
    EXPECT_FALSE(taken->IsInitialized);
    EXPECT_FALSE(taken->gameObject().activeInHierarchy());
    EXPECT_FALSE(model->gameObject().activeInHierarchy());
    EXPECT_EQ(taken->VehicleSpecific.get(), nullptr);
}

TEST_F(CarDriving, ACarDrivenIntoThePoolSinksStopsItsEngineAndCannotBeEntered) {
    getIn();
    const auto& basin = layout.pool.basin;
    // Dropped from half a metre above the surface at the middle of the basin; the four seconds
    // give it time to fall in and sink.
    carBody().setPosition({basin.centerX(), layout.pool.surfaceHeight + 0.5f, basin.centerZ()});
    carBody().setVelocity(Vec3::zero());
    run(4.0f);
    EXPECT_TRUE(car->WaterSensor->InWater());
    EXPECT_TRUE(car->DeepInWater);
    EXPECT_FALSE(logic->engineEnabled);
    EXPECT_FALSE(car->IsAbleToEnter()) << "slow, but sinking";
    // Full throttle is applied only now, so zero motor torque comes from the stopped engine and
    // not from an idle pedal.
    pedals(1.0f);
    frames(2);
    for (const auto& w : logic->wheels) EXPECT_FLOAT_EQ(w->motorTorque(), 0.0f) << "the drowned engine drives nothing";
}

}  // namespace
