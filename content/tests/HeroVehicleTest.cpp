// The hero's body getting in and out of a vehicle: what it switches on and
// off, where it is put, and the pooled driver seat that stands in for him
// while he drives, whose hits reach the vehicle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "city/DriverStatus.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/navigation/NavMeshObstacle.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "engine/ui/Button.hpp"
#include "player/abilities/SuperKick.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/sensors/DontGoThroughThings.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/VehicleSpecific.hpp"

using engine::Vec3;

namespace {

class HeroVehicle : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        spawn();
        run(0.3f);

        // The driver seat template, kept inactive as templates are.
        engine::GameObject& seatTemplate = object("PlayerDriverStatus");
        seatTemplate.addComponent<Game::DriverStatus>();
        seatTemplate.setActive(false);
        player->DriverStatusPrefab = engine::Ref<engine::GameObject>(&seatTemplate);

        // A car at (0, 0, 4) with doors at local x = -1.2 (left) and +1.2,
        // and a damageable body.
        car = &object("Car");
        car->transform().setPosition({0.0f, 0.0f, 4.0f});
        vehicle = &car->addComponent<Game::DrivableVehicle>();
        model = &object("CarModel").addComponent<Game::VehicleSpecific>();
        model->PlayerDriverStatusPosition = {-0.4f, 0.8f, 0.2f};
        vehicle->VehicleSpecificPrefab = engine::Ref<Game::VehicleSpecific>(model);
        for (float x : {-1.2f, 1.2f}) {
            engine::GameObject& door = car->createChild(x < 0 ? "LeftDoor" : "RightDoor");
            door.transform().setLocalPosition({x, 0.0f, 0.0f});
            vehicle->VehiclePoints.EnterFromPositions.emplace_back(&door.transform());
        }
        carBody = &car->createChild("Status").addComponent<Game::HitEntity>();
        carBody->Health.Setup(1000.0f, 1000.0f);
        vehicle->EnterAnimation = false;
        vehicle->ExitAnimation = false;

        interactions = Game::PlayerInteractionsManager::Instance();
        ASSERT_NE(interactions, nullptr);
        interactions->LastDrivableVehicle = engine::Ref<Game::DrivableVehicle>(vehicle);
        player->PlayerGetInOutVehicleEvent.add([this](bool in) { getInOut.push_back(in); });
    }

    void shootSeat(float damage) {
        Game::DriverStatus* seat = vehicle->CurrentDriver.get();
        ASSERT_NE(seat, nullptr);
        seat->OnHit(Game::DamageType::Bullet, nullptr, damage, seat->transform().position(), Vec3::up(), 0.0f);
    }

    engine::GameObject* car = nullptr;
    Game::DrivableVehicle* vehicle = nullptr;
    Game::VehicleSpecific* model = nullptr;
    Game::HitEntity* carBody = nullptr;
    Game::PlayerInteractionsManager* interactions = nullptr;
    std::vector<bool> getInOut;
};

TEST_F(HeroVehicle, GettingInSeatsTheBodyAndAPooledDriverSeatWhoseHitsReachTheVehicle) {
    ASSERT_TRUE(interactions->IsAbleToInteractWithVehicle());
    interactions->InteractionWithVehicle();
    EXPECT_TRUE(interactions->inVehicle);
    EXPECT_FALSE(player->enabled());
    EXPECT_FALSE(driver->enabled());
    EXPECT_TRUE(body->get<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(body->get<engine::Collider>()->enabled());
    EXPECT_EQ(getInOut, (std::vector<bool>{true}));
    EXPECT_TRUE(engine::testkit::nearVec(player->transform().position(), {-1.2f, 0.0f, 4.0f}, 1e-3f))
        << "without an enter animation he sits at once from the first door";

    Game::DriverStatus* seat = vehicle->CurrentDriver.get();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat, player->InitiatedDriverStatus.get());
    EXPECT_EQ(seat->transform().parent(), &car->transform());
    EXPECT_TRUE(engine::testkit::nearVec(seat->transform().localPosition(), {-0.4f, 0.8f, 0.2f}, 1e-4f));
    EXPECT_EQ(seat->Driver.get(), body);

    const float health = player->Health.Current;
    shootSeat(50.0f);
    EXPECT_FLOAT_EQ(carBody->Health.Current, 950.0f) << "the seat's damage reaches the vehicle";
    EXPECT_FLOAT_EQ(player->Health.Current, health) << "an armoured seat keeps the driver safe";
}

TEST_F(HeroVehicle, AVulnerableSeatPassesTheHitToTheDriver) {
    vehicle->DriverIsVulnerable = true;
    interactions->InteractionWithVehicle();
    const float health = player->Health.Current;
    shootSeat(30.0f);
    EXPECT_LT(player->Health.Current, health);
    EXPECT_FLOAT_EQ(carBody->Health.Current, 970.0f);
}

TEST_F(HeroVehicle, GettingOutGivesTheSeatBackUnhookedAndPutsHimBesideTheDoor) {
    interactions->InteractionWithVehicle();
    engine::Ref<Game::DriverStatus> seat = vehicle->CurrentDriver;
    ASSERT_TRUE(seat.alive());
    run(0.2f);

    interactions->InteractionWithVehicle();
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(getInOut, (std::vector<bool>{true, false}));
    EXPECT_TRUE(player->enabled());
    EXPECT_TRUE(driver->enabled());
    EXPECT_FALSE(body->get<engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(body->get<engine::Collider>()->enabled());
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr);
    EXPECT_FALSE(player->initiatedDriverStatusGO.alive());
    ASSERT_TRUE(seat.alive());
    EXPECT_FALSE(seat->gameObject().activeSelf()) << "the seat is back in its pool";

    // A seat given back, hit by a stray shot, no longer hurts the car.
    seat->OnHit(Game::DamageType::Bullet, nullptr, 80.0f, Vec3::zero(), Vec3::up(), 0.0f);
    EXPECT_FLOAT_EQ(carBody->Health.Current, 1000.0f);
    const Vec3 out = player->transform().position();
    EXPECT_LT(std::hypot(out.x - -1.2f, out.z - 4.0f), 0.5f) << "he leaves by the door on his side";
}

TEST_F(HeroVehicle, ABlockedDoorAlwaysForcesHimOutOverTheRoof) {
    vehicle->ExitAnimation = true;  // an animated exit would be used otherwise
    player->BlockedLayerMask =
        engine::LayerMask{1u << static_cast<unsigned>(engine.settings().layerFromName("SimpleStaticObject"))};
    interactions->InteractionWithVehicle();
    engine::GameObject& wall = object("Wall");
    wall.setLayer(engine.settings().layerFromName("SimpleStaticObject"));
    wall.transform().setPosition({-1.6f, 1.0f, 4.0f});
    wall.addComponent<engine::BoxCollider>().setSize({0.6f, 2.0f, 4.0f});
    frame();

    interactions->InteractionWithVehicle();
    EXPECT_TRUE(player->enabled());
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr);
    EXPECT_GT(player->transform().position().y, 1.5f) << "put out above the car, not into the wall";
    EXPECT_FALSE(vehicle->animatingGetInOut);
}

TEST_F(HeroVehicle, ADelayedSeatWakesAfterItsDelay) {
    interactions->inVehicle = true;
    player->GetInOutVehicle(true, false, *vehicle, false);
    player->ProceedDriverStatus(*vehicle, true, 0.5f);
    engine::GameObject* seat = player->initiatedDriverStatusGO.get();
    ASSERT_NE(seat, nullptr);
    EXPECT_FALSE(seat->activeSelf());
    run(0.3f);
    EXPECT_FALSE(seat->activeSelf());
    run(0.4f);
    EXPECT_TRUE(seat->activeSelf());
}

TEST_F(HeroVehicle, AnInstantEntryFitsHisSkeletonToTheSeatSkeletonAtOnce) {
    engine::Transform* hips = player->GetHips();
    ASSERT_NE(hips, nullptr);
    ASSERT_GT(hips->childCount(), 0u);
    const std::string childName(hips->child(0).gameObject().name());

    // The car's live model with its seat skeleton: the seat hips and one
    // bone named as the hero's first bone below the hips.
    engine::GameObject& liveModel = car->createChild("Model");
    Game::VehicleSpecific& seatModel = liveModel.addComponent<Game::VehicleSpecific>();
    engine::GameObject& metarig = liveModel.createChild("metarig");
    seatModel.Skeleton = engine::Ref<engine::Transform>(&metarig.transform());
    engine::GameObject& seatHips = metarig.createChild("mixamorig:Hips");
    seatHips.transform().setLocalPosition({-0.4f, 0.5f, 0.1f});
    seatHips.transform().setLocalRotation(engine::Quat::fromEuler(10.0f, 0.0f, 0.0f));
    engine::GameObject& seatChild = seatHips.createChild(childName);
    seatChild.transform().setLocalRotation(engine::Quat::fromEuler(-70.0f, 0.0f, 0.0f));

    interactions->InteractionWithVehicle();
    ASSERT_EQ(interactions->driverHips.get(), &seatHips.transform());
    ASSERT_EQ(interactions->characterHips.get(), hips);
    EXPECT_EQ(hips->parent(), &metarig.transform());
    EXPECT_TRUE(engine::testkit::nearVec(hips->position(), seatHips.transform().position(), 1e-4f));
    EXPECT_GT(std::fabs(engine::dot(hips->rotation(), seatHips.transform().rotation())), 0.9999f);
    EXPECT_GT(std::fabs(engine::dot(hips->child(0).rotation(), seatChild.transform().rotation())), 0.9999f)
        << "the bones below the hips take the pose of the seat bones of the same name";
}

TEST_F(HeroVehicle, TheAntiTunnellingRestsWhileHeRidesAndWakesWhenHeLeaves) {
    Game::DontGoThroughThings& guard = body->addComponent<Game::DontGoThroughThings>();
    player->dontGoThroughThings = engine::Ref<Game::DontGoThroughThings>(&guard);
    interactions->InteractionWithVehicle();
    EXPECT_FALSE(guard.enabled());
    interactions->InteractionWithVehicle();
    EXPECT_TRUE(guard.enabled());
}

TEST_F(HeroVehicle, TheVehicleButtonsSwitchFiveSecondsAfterGettingInAndOut) {
    engine::GameObject& getIn = object("GetIn");
    engine::GameObject& getOut = object("GetOut");
    getOut.setActive(false);
    interactions->GetInVehicleButton = engine::Ref<engine::Button>(&getIn.addComponent<engine::Button>());
    interactions->GetOutVehicleButton = engine::Ref<engine::Button>(&getOut.addComponent<engine::Button>());

    interactions->InteractionWithVehicle();
    run(4.8f);
    EXPECT_TRUE(getIn.activeSelf()) << "the switch waits 5 s";
    EXPECT_FALSE(getOut.activeSelf());
    run(0.4f);
    EXPECT_FALSE(getIn.activeSelf());
    EXPECT_TRUE(getOut.activeSelf());

    interactions->InteractionWithVehicle();
    EXPECT_TRUE(interactions->outFromCar);
    // Just out of the car, even an immediate switch waits, and the get-in
    // button takes the latest state asked for.
    interactions->SwitchInOutVehicleButtons(false, false, false);
    run(5.2f);
    EXPECT_FALSE(getIn.activeSelf());
    EXPECT_FALSE(getOut.activeSelf());
    EXPECT_FALSE(interactions->outFromCar);
    interactions->SwitchInOutVehicleButtons(true, false, false);
    EXPECT_TRUE(getIn.activeSelf()) << "once the delay ran out the switch is immediate";

    interactions->GetOutVehicleButton = engine::Ref<engine::Button>();
    interactions->SwitchInOutVehicleButtons(false, true, false);
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, "GetOutButton or GetInButton is not set"));
    EXPECT_TRUE(getIn.activeSelf());
}

TEST_F(HeroVehicle, VehiclesCarveTheMeshForTheWalkUntilHeSteersAway) {
    engine::BoxCollider& box = car->addComponent<engine::BoxCollider>();
    box.setSize({2.0f, 1.5f, 4.5f});
    box.setCenter({0.0f, 0.75f, 0.0f});
    interactions->AddObstacle(*vehicle);
    interactions->AddObstacle(*vehicle);
    ASSERT_EQ(interactions->vehiclesWithObstacles.size(), 1u) << "one obstacle per vehicle";
    engine::NavMeshObstacle* obstacle = car->get<engine::NavMeshObstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_TRUE(obstacle->carving());
    EXPECT_FALSE(obstacle->carveOnlyStationary);
    EXPECT_TRUE(engine::testkit::nearVec(obstacle->size(), {2.0f, 1.5f, 4.5f}, 1e-5f));
    EXPECT_TRUE(engine::testkit::nearVec(obstacle->center(), {0.0f, 0.75f, 0.0f}, 1e-5f));

    player->MoveToCar = true;
    player->CarToMove = engine::Ref<engine::Transform>(vehicle->VehiclePoints.EnterFromPositions[0]);
    player->MoveToCarFunction({0.0f, 0.0f});
    EXPECT_TRUE(player->MoveToCar) << "standing still he keeps walking to the car";
    EXPECT_EQ(interactions->vehiclesWithObstacles.size(), 1u);
    player->MoveToCarFunction({0.3f, 0.8f});
    EXPECT_FALSE(player->MoveToCar);
    EXPECT_TRUE(interactions->vehiclesWithObstacles.empty());
    EXPECT_EQ(vehicle->obstacle.get(), nullptr);
    EXPECT_FALSE(obstacle->enabled()) << "the carve is undone at once";

    interactions->AddObstacle(*vehicle);
    interactions->InteractionWithVehicle();
    EXPECT_TRUE(interactions->vehiclesWithObstacles.empty()) << "getting in removes the walk's obstacles";
}

TEST_F(HeroVehicle, NoEntryStartsDuringAKickButLeavingIsNotHeldUp) {
    Game::SuperKick::SetIsInKickState(true);
    EXPECT_FALSE(interactions->IsAbleToInteractWithVehicle()) << "the kick is still under way";
    Game::SuperKick::SetIsInKickState(false);
    ASSERT_TRUE(interactions->IsAbleToInteractWithVehicle());
    interactions->InteractionWithVehicle();
    ASSERT_TRUE(interactions->inVehicle);

    Game::SuperKick::SetIsInKickState(true);
    EXPECT_TRUE(interactions->IsAbleToInteractWithVehicle());
    interactions->InteractionWithVehicle();
    EXPECT_FALSE(interactions->inVehicle);
    Game::SuperKick::SetIsInKickState(false);
}

}  // namespace
