// The car's driving logic on a small test car: the gear ranges and shifts,
// the brake detection's whole-number speed, and what a ride leaves behind.
#include <gtest/gtest.h>

#include "player/body/Player.hpp"
#include "vehicles/tests/VehicleFixture.hpp"

namespace {

using namespace vehicletest;

class CarControllerTest : public VehicleTest {
protected:
    // Seats a new player and returns the driving logic of the car. It expects a car whose
    // controller is a CarController, and the controller exists only after Drive, so the order
    // matters.
    Game::CarController& drive(Game::DrivableCar& car) {
        hero = &object("Hero").addComponent<Game::Player>();
        car.Drive(*hero);
        return *dynamic_cast<Game::CarController*>(car.Controller());
    }
    Game::Player* hero = nullptr;
};

TEST_F(CarControllerTest, ATopSpeedOf100SplitsSixGearsOf14WithAPauseOfAboutOneAndAFifthSeconds) {
    Game::DrivableCar& car = spawn();
    Game::CarController& logic = drive(car);
    EXPECT_FLOAT_EQ(logic.speedToNextGear, 14.0f);
    // Six gears of 14 cover 84, and the pause is the top speed divided by that: 100 / 84 is about
    // 1.19.
    EXPECT_NEAR(logic.shiftGearTimeOut, 100.0f / 84.0f, 1e-5f);

    struct Row {
        int gear;
        float speed;
        int expected;
    };
    // From gear 1 up, an upshift needs more than the gear number times 14: in gear 2, 28 stays and
    // 29 shifts. A downshift waits until the speed is half a gear, 7, below the lower edge, so a
    // speed hovering at an edge does not flip between two gears.
    const Row rows[] = {
        {0, 14.0f, 0}, {0, 15.0f, 1}, {1, 15.0f, 2}, {2, 28.0f, 2}, {2, 29.0f, 3}, {3, 42.5f, 4},
        {4, 56.5f, 5}, {5, 70.5f, 6}, {6, 99.0f, 6},  // no seventh gear
        {3, 20.0f, 2},                                 // 20 + 7 < 28
        {3, 22.0f, 3},                                 // 22 + 7 > 28
        {4, -1.0f, 0},                                 // rolling back
    };
    // Each row sets gear, speed and timer itself, so no row depends on the shift made by the one
    // before.
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.gear) + " at " + std::to_string(r.speed));
        logic.currGear = r.gear;
        logic.speed = r.speed;
        // A running pause would block the shift under test.
        logic.shiftGearTimer = 0.0f;
        logic.ShiftGears(1.0f);
        EXPECT_EQ(logic.currGear, r.expected);
        if (r.expected > r.gear) {
            EXPECT_NEAR(logic.gearEffect, 0.5f, 0.02f) << "an upshift halves the pull";
        }
    }
    // During the pause, and with the throttle nearly released, nothing shifts.
    logic.currGear = 0;
    // 20 is enough to leave gear 0, as the row with 15 shows, so only the pause, and then the weak
    // throttle of 0.1, can hold the gear.
    logic.speed = 20.0f;
    logic.shiftGearTimer = 0.5f;
    logic.ShiftGears(1.0f);
    EXPECT_EQ(logic.currGear, 0);
    logic.shiftGearTimer = 0.0f;
    logic.ShiftGears(0.1f);
    EXPECT_EQ(logic.currGear, 0);
}

TEST_F(CarControllerTest, BrakingNeedsAWholeKilometrePerHourAgainstThePedal) {
    Game::DrivableCar& car = spawn();
    Game::CarController& logic = drive(car);
    struct Row {
        float kmh;
        float pedal;
        bool braking;
    };
    // 0.9 km/h counts as standing, so pressing back is no braking yet, while 1.1 km/h is. The
    // third row is the mirror case, rolling back with the pedal forward; in the last one pedal and
    // motion agree.
    for (const Row r : {Row{0.9f, -1.0f, false}, Row{1.1f, -1.0f, true}, Row{-1.1f, 1.0f, true}, Row{5.0f, 1.0f, false}}) {
        SCOPED_TRACE(r.kmh);
        // The body takes metres per second: 1.1 km/h is about 0.31 m/s.
        car.GetMainRigidbody()->setVelocity(car.transform().forward() * (r.kmh / 3.6f));
        axis("Vertical", r.pedal);
        // Calling the step directly judges exactly the velocity set above, before the physics
        // world can change it.
        logic.onPhysicsStep();
        EXPECT_EQ(logic.isBraking, r.braking);
    }
}

TEST_F(CarControllerTest, AtTheTopSpeedTheCarStillSteersButNeitherPullsNorDrivesItsWheels) {
    Game::DrivableCar& car = spawn();
    Game::CarController& logic = drive(car);
    engine::Rigidbody& body = *car.GetMainRigidbody();
    // 100 km/h, about 27.8 m/s, is the test car's top speed.
    body.setVelocity(car.transform().forward() * (100.0f / 3.6f));
    // A leftover torque on the wheels makes the zero below prove that the step clears it, not
    // merely that nothing was set.
    for (const auto& w : logic.wheels) w->setMotorTorque(123.0f);
    axis("Vertical", 1.0f);
    axis("Horizontal", 1.0f);
    logic.onPhysicsStep();
    for (const auto& w : logic.wheels) EXPECT_FLOAT_EQ(w->motorTorque(), 0.0f);
    // The world has to advance before the steering torque shows up as angular velocity.
    frame();
    EXPECT_GT(body.angularVelocity().y, 0.0f) << "the steering torque still turns it";
    EXPECT_LE(car.Speed(), 100.0f + 0.5f);
    // Pressing back at that speed brakes every wheel hard.
    axis("Vertical", -1.0f);
    logic.onPhysicsStep();
    for (const auto& w : logic.wheels) EXPECT_FLOAT_EQ(w->brakeTorque(), Game::CarController::PullForce);
}

TEST_F(CarControllerTest, AVehicleWithoutModelDataRidesWithoutACopyAndAnEmptySoundSetKeepsTheEngineSilent) {
    // Cleared on the template before spawning, so the car is created without model data.
    carTemplate().get<Game::DrivableCar>()->VehicleSpecificPrefab = {};
    Game::DrivableCar& car = spawn();
    Game::CarController& logic = drive(car);
    EXPECT_EQ(logic.VehicleSpecific.get(), nullptr);
    EXPECT_EQ(logic.carSpecific.get(), nullptr);
    EXPECT_EQ(logic.EngineAudioSource->clip(), nullptr);
    EXPECT_FALSE(logic.EngineAudioSource->isPlaying());
    // Full throttle for ten frames must not start the engine sound when there is no clip to play.
    axis("Vertical", 1.0f);
    frames(10);
    EXPECT_FALSE(logic.EngineAudioSource->isPlaying());
    logic.DeInit();  // without a callback
    EXPECT_FALSE(logic.IsInitialized);
}

TEST_F(CarControllerTest, DrivingTakesTheSoundsOfTheModelDataAndTheLowDetailModelComesBackAfterTheRide) {
    Game::DrivableCar& car = spawn();
    Game::CarController& logic = drive(car);
    const Game::CarSpecific& model = *modelTemplate->get<Game::CarSpecific>();
    const Game::VehicleSound& sounds = *car.SoundsPrefab;
    EXPECT_EQ(sounds.EngineSounds, model.EngineSounds);
    EXPECT_EQ(logic.BrakeAudioSource->clip(), model.BrakeSound);
    EXPECT_TRUE(logic.BrakeAudioSource->loop);
    EXPECT_FALSE(car.SimpleModel->activeSelf());
    // Leaving takes two calls, the animation and then GetOut. The low detail model and the empty
    // controller are checked after both.
    car.AnimateGetInOut(false);
    car.GetOut();
    EXPECT_TRUE(car.SimpleModel->activeSelf());
    EXPECT_EQ(car.Controller(), nullptr);
}

}  // namespace
