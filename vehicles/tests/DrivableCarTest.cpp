// The car's world object: who may get in, the door animation of a passenger
// getting out of a car nobody drives, the wheels growing in the air and the
// transformer's car drowning its driver.
#include <gtest/gtest.h>

#include "city/DriverStatus.hpp"
#include "foundation/sectors/SectorManager.hpp"
#include "engine/animation/Animator.hpp"
#include "player/body/Player.hpp"
#include "vehicles/car/SimpleWheelController.hpp"
#include "vehicles/tests/VehicleFixture.hpp"

namespace {

using namespace vehicletest;

class DrivableCarTest : public VehicleTest {};

// The speed limit is exclusive: 19.9 m/s still lets someone in, 20.0 does not.
TEST_F(DrivableCarTest, ACarCanBeEnteredBelowTwentyMetresASecond) {
    Game::DrivableCar& car = spawn();
    for (const auto& [speed, able] : {std::pair{19.9f, true}, std::pair{20.0f, false}}) {
        car.GetMainRigidbody()->setVelocity({0.0f, 0.0f, speed});
        EXPECT_EQ(car.IsAbleToEnter(), able) << speed;
    }
    // With the car at rest, each flag below is the only possible reason for a refusal, which is
    // why the first is cleared before the second is set.
    car.GetMainRigidbody()->setVelocity(Vec3::zero());
    car.isTransformer = true;
    EXPECT_FALSE(car.IsAbleToEnter()) << "a transformer is no plain car";
    car.isTransformer = false;
    car.DeepInWater = true;
    EXPECT_FALSE(car.IsAbleToEnter()) << "sinking";
}

// The animation lasts 2 s. Entering is locked for the first second, so it is checked at 0.9 s and
// 1.1 s; the detailed model stays until the end and is checked again at 2.1 s.
TEST_F(DrivableCarTest, APassengersDoorLocksEnteringForHalfTheAnimationAndKeepsTheModelForTheOtherHalf) {
    Game::DrivableCar& car = spawn();
    car.OpenVehicleDoor(Game::VehicleDoor::RightDoor, false);
    // The pointer is kept because the car drops its own reference when the model returns to the
    // pool, and the pooled object is still asked for its state after that.
    Game::VehicleSpecific* copy = car.vehicleSpecific.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(car.SimpleModel->activeSelf());
    EXPECT_FALSE(car.IsAbleToEnter());
    run(0.9f);  // of 2 s
    EXPECT_FALSE(car.IsAbleToEnter());
    run(0.2f);
    EXPECT_TRUE(car.IsAbleToEnter());
    EXPECT_TRUE(copy->gameObject().activeSelf());
    run(1.0f);
    EXPECT_FALSE(copy->gameObject().activeSelf()) << "back in its pool";
    EXPECT_EQ(car.vehicleSpecific.get(), nullptr);
    EXPECT_TRUE(car.SimpleModel->activeSelf());
}

// With a driver seated, the call must neither fetch a detailed model nor lock entering.
TEST_F(DrivableCarTest, APassengersDoorDoesNothingWhileSomeoneDrives) {
    Game::DrivableCar& car = spawn();
    car.Drive(object("Hero").addComponent<Game::Player>());
    car.OpenVehicleDoor(Game::VehicleDoor::LeftDoor, false);
    EXPECT_EQ(car.vehicleSpecific.get(), nullptr);
    EXPECT_TRUE(car.IsAbleToEnter());
}

// Growth comes in steps of 0.02 m, ten a second. From 0.35 m to the limit of 0.49 m takes 7 steps,
// about 0.7 s.
TEST_F(DrivableCarTest, AWheelInTheAirGrowsByTheStepTimeTenTimesASecondUpToOnePointFourTimesAndShrinksBackOnTheGround) {
    Game::DrivableCar& car = spawn();
    engine::WheelCollider& wheel = *car.wheels[0];
    Game::SimpleWheelController& grower = wheel.gameObject().addComponent<Game::SimpleWheelController>();
    EXPECT_FLOAT_EQ(grower.startWheelRadius, 0.35f);
    EXPECT_FLOAT_EQ(grower.maxWheelRadius, 0.35f * 1.4f);
    // High up and without gravity, the car stays in the air for as long as the test needs.
    car.GetMainRigidbody()->setPosition({0.0f, 30.0f, 0.0f});
    car.GetMainRigidbody()->setUseGravity(false);
    run(0.5f);
    // Five steps in half a second give 0.35 + 0.1 = 0.45 m; the tolerance allows for one step more
    // or less.
    EXPECT_NEAR(wheel.radius(), 0.35f + 5.0f * 0.02f, 0.021f);
    run(2.0f);
    EXPECT_FLOAT_EQ(wheel.radius(), 0.35f * 1.4f);
    // Gravity and a low position bring the wheels back into contact, which is what starts the
    // shrinking.
    car.GetMainRigidbody()->setUseGravity(true);
    car.GetMainRigidbody()->setPosition({0.0f, 0.2f, 0.0f});
    run(2.0f);
    EXPECT_FLOAT_EQ(wheel.radius(), 0.35f);
}

// Half the model's height of 2 m is added to the position: -15.1 + 1 = -14.1 is below the limit of
// -14 and hurts, while -14.9 + 1 = -13.9 does not. The third row repeats the deep case with an
// NPC, who must lose nothing.
TEST_F(DrivableCarTest, TheTransformersCarHurtsOnlyItsPlayerDriverBelowFourteenMetresUnderTheSurface) {
    GameObject& t = hidden("TransformerCar");
    t.addComponent<engine::Rigidbody>().setUseGravity(false);
    t.createChild("Wheel").addComponent<engine::WheelCollider>();
    Game::DrivableCarForTransformer& car = t.addComponent<Game::DrivableCarForTransformer>();
    Game::VehicleSpecific& model = hidden("Model").addComponent<Game::VehicleSpecific>();
    model.MaxHeight = 2.0f;  // half of it counts
    car.VehicleSpecificPrefab = Ref<Game::VehicleSpecific>(&model);
    // Activated only once the wheel and the model data are in place, so the car wakes up complete.
    t.setActive(true);
    EXPECT_TRUE(car.IsAbleToEnter());
    EXPECT_FALSE(car.HasEnterAnimation());
    struct Row {
        float height;
        bool player;
        float lost;
    };
    for (const Row r : {Row{-15.1f, true, 10.0f}, Row{-14.9f, true, 0.0f}, Row{-15.1f, false, 0.0f}}) {
        SCOPED_TRACE(r.height);
        GameObject& body = object("Driver");
        Game::Player* hero = r.player ? &body.addComponent<Game::Player>() : nullptr;
        // 100 points outlast the expected loss of 10, so the player survives the second that is
        // measured.
        if (hero) hero->Health.Setup(100.0f, 100.0f);
        Game::DriverStatus& driver = object("Seat").addComponent<Game::DriverStatus>();
        driver.Init(body, true);
        // The player takes a driver's hits on his own body, a seated NPC driver on the seat.
        Game::HitEntity& hurt = hero ? static_cast<Game::HitEntity&>(*hero) : driver;
        float lost = 0.0f;
        // Adds up the reported hits, which works the same for both kinds of driver.
        hurt.DamageEvent.add([&lost](float damage, Game::HitEntity*) { lost += damage; });
        // The driver is set directly, without the Drive call, so only the drowning check is
        // exercised.
        car.CurrentDriver = Ref<Game::DriverStatus>(&driver);
        t.transform().setPosition({0.0f, r.height, 0.0f});
        run(1.0f);
        // One second at 10 a second gives 10; the tolerance covers the split into physics steps.
        EXPECT_NEAR(lost, r.lost, 0.3f) << "10 a second of physics time";
    }
}

TEST_F(DrivableCarTest, AVehicleLeftOutsideTheActiveSectorsGoesBackToItsPoolUnlessAQuestHoldsIt) {
    GameObject& viewer = object("Viewer");
    GameObject& gridObject = hidden("Sectors");
    auto& grid = gridObject.addComponent<Game::GlobalComponent::SectorManager>();
    // The grid needs its centre before it is activated, so the object is created inactive.
    grid.dynamicWorldCenter = Ref<engine::Transform>(&viewer.transform());
    gridObject.setActive(true);
    run(2.5f);  // the grid settles around the viewer
    // These two checks make sure the chosen places really lie inside and outside the active
    // sectors; otherwise the results below would mean nothing.
    ASSERT_TRUE(grid.IsInActiveSector({5.0f, 0.0f, 5.0f}));
    ASSERT_FALSE(grid.IsInActiveSector({400.0f, 0.0f, 400.0f}));
    Game::DrivableCar& near = spawn({5.0f, 0.0f, 5.0f}, false);
    Game::DrivableCar& far = spawn({400.0f, 0.0f, 400.0f}, false);
    Game::DrivableCar& held = spawn({-400.0f, 0.0f, 400.0f}, false);
    // This car is as far from the origin as the removed one, so the flag is what makes the
    // difference.
    held.QuestTarget = true;
    run(10.5f);
    EXPECT_TRUE(near.gameObject().activeSelf());
    EXPECT_FALSE(far.gameObject().activeSelf()) << "removed within ten seconds";
    EXPECT_TRUE(held.gameObject().activeSelf()) << "a quest's car stays";
}

}  // namespace
