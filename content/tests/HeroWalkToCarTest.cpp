// The hero's walk to a vehicle: the wait that ends in the vehicle after ten
// seconds unless the vehicle drives on, the walk dropped when he is too far,
// and the walk ending at a clear door.
#include <gtest/gtest.h>

#include <string>

#include "content/tests/HeroFixture.hpp"
#include "engine/navigation/NavMeshAgent.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/VehicleSpecific.hpp"

using engine::Vec3;

namespace {

class HeroWalkToCar : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        spawn();
        run(0.3f);
        ASSERT_TRUE(driver->AnimOnGround);
        // His walk is stepped by hand: the player's own step stays out of it.
        player->setEnabled(false);

        // A car 8 m ahead, turned to face +x, with doors 1.2 m to either side
        // and a body that can be given a speed.
        car = &object("Car");
        car->transform().setPosition({0.0f, 0.0f, 8.0f});
        car->transform().setRotation(engine::Quat::fromEuler({0.0f, 90.0f, 0.0f}));
        vehicle = &car->addComponent<Game::DrivableVehicle>();
        carBody = &car->addComponent<engine::Rigidbody>();
        carBody->setUseGravity(false);
        vehicle->MainRigidbody = engine::Ref<engine::Rigidbody>(carBody);
        vehicle->VehicleSpecificPrefab =
            engine::Ref<Game::VehicleSpecific>(&object("CarModel").addComponent<Game::VehicleSpecific>());
        for (float x : {-1.2f, 1.2f}) {
            engine::GameObject& door = car->createChild(x < 0 ? "LeftDoor" : "RightDoor");
            door.transform().setLocalPosition({x, 0.0f, 0.0f});
            vehicle->VehiclePoints.EnterFromPositions.emplace_back(&door.transform());
        }
        vehicle->EnterAnimation = false;
        vehicle->ExitAnimation = false;

        interactions = Game::PlayerInteractionsManager::Instance();
        ASSERT_NE(interactions, nullptr);
        interactions->LastDrivableVehicle = engine::Ref<Game::DrivableVehicle>(vehicle);
    }

    void startWalk() {
        player->MoveToCar = true;
        player->MoveToCarTimer = 0.0f;
        player->CarToMove = engine::Ref<engine::Transform>(vehicle->VehiclePoints.EnterFromPositions[0]);
    }

    // Steps of the walk without stick input, until it ends or `limit` steps
    // passed; the number of steps it took, or -1 when it went on.
    int walkSteps(int limit) {
        for (int i = 1; i <= limit; ++i) {
            player->MoveToCarFunction({0.0f, 0.0f});
            if (!player->MoveToCar) return i;
        }
        return -1;
    }

    // The hero put at a point, standing.
    void placeHero(Vec3 at) {
        body->get<engine::Rigidbody>()->setPosition(at);
        player->transform().setPosition(at);
    }

    engine::GameObject* car = nullptr;
    Game::DrivableVehicle* vehicle = nullptr;
    engine::Rigidbody* carBody = nullptr;
    Game::PlayerInteractionsManager* interactions = nullptr;
};

TEST_F(HeroWalkToCar, TheSpeedIsTheSignedForwardSpeedInKilometresPerHour) {
    // The car faces +x.
    struct Row {
        Vec3 velocity;
        float kmh;
    };
    const Row rows[] = {
        {{10.0f, 0.0f, 0.0f}, 36.0f},
        {{-5.0f, 0.0f, 0.0f}, -18.0f},  // reversing
        {{0.0f, 0.0f, 10.0f}, 0.0f},    // sliding sideways
        {{3.0f, 0.0f, 4.0f}, 10.8f},
    };
    for (const Row& r : rows) {
        carBody->setVelocity(r.velocity);
        EXPECT_NEAR(vehicle->Speed(), r.kmh, 1e-4f) << r.velocity.x << ", " << r.velocity.z;
    }
    vehicle->MainRigidbody = engine::Ref<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(vehicle->Speed(), 0.0f) << "no body, no speed";
}

// The steps are 0.02 s: ten seconds are 500 steps.
TEST_F(HeroWalkToCar, AfterTenSecondsOfWaitingHeGetsInUnlessTheCarDrivesFasterThanSevenKilometresPerHour) {
    struct Row {
        float metresPerSecond;
        int steps;  // -1: still waiting after twelve seconds
    };
    const Row rows[] = {
        {0.0f, 500},
        {1.5f, 500},  // 5.4 km/h
        {3.0f, -1},   // 10.8 km/h
        {8.0f, -1},
    };
    ASSERT_FLOAT_EQ(time().delta(), 0.02f);
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.metresPerSecond) + " m/s");
        carBody->setVelocity(car->transform().forward() * r.metresPerSecond);
        startWalk();
        const int steps = walkSteps(600);
        if (r.steps > 0) {
            EXPECT_NEAR(steps, r.steps, 1);
            EXPECT_TRUE(interactions->inVehicle) << "the wait ends in the car";
            frame();
            interactions->GetOutFromVehicle(false);
            ASSERT_FALSE(interactions->inVehicle);
            placeHero(Vec3::zero());
            player->setEnabled(false);
        } else {
            EXPECT_EQ(steps, -1);
            EXPECT_FALSE(interactions->inVehicle);
            EXPECT_TRUE(player->MoveToCar);
        }
    }
}

TEST_F(HeroWalkToCar, TheWalkEndsInTheCarAtAClearDoorAndIsDroppedFartherThanFifteenMetres) {
    engine::GameObject& crate = object("Crate");
    crate.setLayer(engine.settings().layerFromName("Default"));
    crate.addComponent<engine::BoxCollider>().setSize({0.6f, 0.6f, 0.6f});
    // The left door, on the car's -x side, lies at (0, 0, 9.2) in the world.
    const Vec3 door = vehicle->VehiclePoints.EnterFromPositions[0]->position();
    ASSERT_TRUE(engine::testkit::nearVec(door, {0.0f, 0.0f, 9.2f}, 1e-4f));
    struct Row {
        const char* what;
        Vec3 hero;
        bool blocked;
        bool walking;
        bool inCar;
    };
    const Row rows[] = {
        {"at a clear door", door + Vec3{0.3f, 0.0f, 0.3f}, false, false, true},
        {"at a blocked door", door + Vec3{0.3f, 0.0f, 0.3f}, true, true, false},
        {"on his way", {0.0f, 0.0f, 0.0f}, false, true, false},
        {"15.5 m from the car", {0.0f, 0.0f, -7.5f}, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        crate.transform().setPosition(r.blocked ? door + Vec3{0.0f, 0.0f, 0.2f} : Vec3{30.0f, 0.0f, 30.0f});
        placeHero(r.hero);
        frame();  // the physics world takes the moved crate
        startWalk();
        walkSteps(1);
        EXPECT_EQ(player->MoveToCar, r.walking);
        EXPECT_EQ(interactions->inVehicle, r.inCar);
        if (interactions->inVehicle) {
            frame();
            interactions->GetOutFromVehicle(false);
            player->setEnabled(false);
        }
    }
}

TEST_F(HeroWalkToCar, WithoutASteeringDirectionHeRunsAlongTheFakeRunningVector) {
    // A blocked door keeps him walking; standing right on its point with no
    // agent to steer him, the direction to go is zero.
    const Vec3 door = vehicle->VehiclePoints.EnterFromPositions[0]->position();
    engine::GameObject& crate = object("Crate");
    crate.addComponent<engine::BoxCollider>().setSize({0.6f, 0.6f, 0.6f});
    crate.transform().setPosition(door + Vec3{0.0f, 0.0f, 0.2f});
    player->agent = engine::Ref<engine::NavMeshAgent>();
    placeHero(door);
    frame();
    placeHero(door);
    startWalk();
    EXPECT_EQ(walkSteps(3), -1);
    EXPECT_TRUE(engine::testkit::nearVec(player->move, player->fakeRunningVector, 1e-6f));

    // A step away the direction to the door is a unit vector, kept as it is.
    placeHero(door + Vec3{-0.3f, 0.0f, 0.0f});
    EXPECT_EQ(walkSteps(1), -1);
    EXPECT_TRUE(engine::testkit::nearVec(player->move, {1.0f, 0.0f, 0.0f}, 1e-5f));
}

}  // namespace
