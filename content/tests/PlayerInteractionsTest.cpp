// The hero and the citizen car from their real templates on flat ground with
// real physics: the choice of the vehicle to offer, the get-in request and
// the walk, the hand-over to the car's driving logic, taking a car from its
// NPC driver, and the ways out.
#include <gtest/gtest.h>

#include "city/DriverStatus.hpp"
#include "city/FactionsManager.hpp"
#include "city/npc/HumanoidStatusNPC.hpp"
#include "content/hero/HeroTemplate.hpp"
#include "content/tests/HeroFixture.hpp"
#include "content/vehicles/VehicleTemplates.hpp"
#include "engine/navigation/NavMeshObstacle.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "engine/ui/Button.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/actions/PlayerActionController.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/car/DrivableCar.hpp"
#include "vehicles/core/VehicleController.hpp"
#include "vehicles/player/DummyDriver.hpp"

namespace {

using engine::Vec3;
using Game::GlobalComponent::PoolManager;

// The hero with a factions manager and two bare buttons for getting in and out. The interactions
// manager is fetched after the hero has spawned and run for a moment, and the buttons are assigned
// before any test enters a car, since getInShown reads one of them.
class PlayerInteractions : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        object("Factions").addComponent<Game::FactionsManager>();
        spawn();
        run(0.3f);
        interactions = Game::PlayerInteractionsManager::Instance();
        ASSERT_NE(interactions, nullptr);
        interactions->GetInVehicleButton = engine::Ref<engine::Button>(&object("GetIn").addComponent<engine::Button>());
        interactions->GetOutVehicleButton = engine::Ref<engine::Button>(&object("GetOut").addComponent<engine::Button>());
    }

    // Takes a citizen car from the pool; the model is an index into the template list, so a test
    // can ask for two different cars.
    Game::DrivableCar& carAt(Vec3 position, std::size_t model = 0) {
        Game::DrivableCar* car =
            PoolManager::Instance()
                .GetFromPool(*engine.world().templateObject(content::vehicles::kCitizenCars[model]), position,
                             engine::Quat::identity())
                .get<Game::DrivableCar>();
        EXPECT_NE(car, nullptr);
        return *car;
    }

    // The dummy is placed under the car before InitDriver ties it to that car as its driver.
    Game::DummyDriver& seatDriver(Game::DrivableCar& car) {
        Game::DummyDriver* dummy = PoolManager::Instance().GetFromPool<Game::DummyDriver>(
            *engine.world().templateObject(content::vehicles::kDummyDriverTemplate));
        dummy->transform().setParent(&car.transform(), false);
        dummy->InitDriver(car);
        return *dummy;
    }

    // Frames until the hero sits in the car (at most `seconds`).
    bool walkIn(float seconds = 12.0f) {
        // A frame lasts 0.02 s, so the default 12 s allow 600 frames. The loop stops as soon as he
        // is seated, and the result tells a finished walk from a timeout.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f) && !interactions->inVehicle; ++i) frame();
        return interactions->inVehicle;
    }

    bool getInShown() { return interactions->GetInVehicleButton->gameObject().activeSelf(); }

    Game::PlayerInteractionsManager* interactions = nullptr;
};

TEST_F(PlayerInteractions, TheChoiceOffersTheRightVehicleByDistanceAndListOrder) {
    struct Row {
        float a, b;       // distances of the first and second vehicle in the list
        int offered;      // 0 none, 1 the first, 2 the second
        std::size_t left;  // vehicles left in the list
    };
    // Two cars side by side along x, the hero on the z axis in front of them.
    for (const Row r : {Row{4.0f, 3.0f, 2, 2}, Row{3.0f, 4.0f, 1, 2}, Row{3.0f, 6.5f, 1, 1}}) {
        // The rows cover the second car nearer, the first nearer, and a second car at 6.5 m, which
        // is beyond the range and drops out, leaving one in the list.
        SCOPED_TRACE(testing::Message() << r.a << " " << r.b);
        Game::DrivableCar& first = carAt({0.0f, 0.3f, r.a});
        // The minus sign puts this car on the opposite side of the hero, so the two never overlap
        // whatever the distances.
        Game::DrivableCar& second = carAt({0.0f, 0.3f, -r.b}, 1);
        // The manager is shared by all rows, so the offer and the list of the row before are
        // cleared first.
        interactions->LastDrivableVehicle = {};
        interactions->ClearNearestVehicle();
        interactions->NewNearestVehicle(first);
        interactions->NewNearestVehicle(second);
        // The first car is reported a second time. The expected count of two shows that a repeated
        // vehicle is not listed twice.
        interactions->NewNearestVehicle(first);
        interactions->ChooseNearestVehicle();
        Game::DrivableVehicle* expected = r.offered == 1 ? &first : r.offered == 2 ? &second : nullptr;
        EXPECT_EQ(interactions->LastDrivableVehicle.get(), expected);
        EXPECT_EQ(interactions->nearestVehicles.size(), r.left);
        PoolManager::Instance().ReturnToPool(first);
        PoolManager::Instance().ReturnToPool(second);
    }
}

TEST_F(PlayerInteractions, ASingleCarIsOfferedJustInsideSixMetresAndDroppedAtSix) {
    // The limit itself is outside: 5.9 m is offered, 6.0 m is not, and the car at 6.0 m is also
    // removed from the list.
    for (const auto& [distance, offered] : {std::pair{5.9f, true}, std::pair{6.0f, false}}) {
        SCOPED_TRACE(distance);
        Game::DrivableCar& car = carAt({distance, 0.3f, 0.0f});
        interactions->LastDrivableVehicle = {};
        interactions->NewNearestVehicle(car);
        interactions->ChooseNearestVehicle();
        EXPECT_EQ(interactions->LastDrivableVehicle.get() == &car, offered);
        EXPECT_EQ(getInShown(), offered);
        EXPECT_EQ(interactions->nearestVehicles.empty(), !offered);
        interactions->ClearNearestVehicle();
        PoolManager::Instance().ReturnToPool(car);
    }
}

TEST_F(PlayerInteractions, TheSensorOffersACarStandingByWithinATenthOfASecond) {
    // 2.5 m from the hero. The test never reports the car itself, so the offer must come from the
    // hero's own sensor.
    Game::DrivableCar& car = carAt({1.5f, 0.3f, 2.0f});
    run(0.3f);
    EXPECT_EQ(interactions->LastDrivableVehicle.get(), &car);
    EXPECT_TRUE(getInShown());
}

TEST_F(PlayerInteractions, GettingInWalksToTheDoorThenHandsTheCarToItsDrivingLogic) {
    Game::DrivableCar& car = carAt({0.0f, 0.3f, 5.0f});
    run(0.5f);
    // Set by hand, so the get-in does not depend on what the sensor has offered by now.
    interactions->LastDrivableVehicle = engine::Ref<Game::DrivableVehicle>(&car);
    // This is a request: it sets the hero walking to the first entry position, and the car gets
    // its driving logic when he has arrived and sits inside.
    interactions->GetIntoVehicle();
    EXPECT_TRUE(player->MoveToCar);
    EXPECT_EQ(player->CarToMove.get(), car.VehiclePoints.EnterFromPositions[0].get());
    EXPECT_TRUE(car.obstacle.alive()) << "the car carves the mesh for the walk";
    interactions->GetIntoVehicle();
    EXPECT_EQ(car.Controller(), nullptr) << "pressing again changes nothing";

    ASSERT_TRUE(walkIn());
    EXPECT_FALSE(car.obstacle.alive());
    ASSERT_NE(car.Controller(), nullptr) << "the car's driving logic was taken";
    EXPECT_EQ(player->transform().parent(), &car.transform());
    ASSERT_NE(car.CurrentDriver.get(), nullptr);
    EXPECT_TRUE(car.CurrentDriver->IsPlayer);
    EXPECT_TRUE(interactions->IsDrivingAVehicle());
    // While he drives, the manager reports the car's position as the player's.
    EXPECT_TRUE(engine::testkit::nearVec(interactions->GetPlayerPosition(), car.transform().position(), 1e-3f));
    interactions->InteractionWithVehicle();
    EXPECT_TRUE(interactions->inVehicle) << "a second get-in step while inside changes nothing";

    // Waiting these out first matters for the checks below: a switch left over from getting in
    // could change the button during the timing of the exit.
    run(5.5f);  // the get-in's delayed button switches are over
    EXPECT_FALSE(getInShown());
    interactions->GetOutFromVehicle(false);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_TRUE(interactions->outFromCar);
    EXPECT_EQ(car.Controller(), nullptr) << "the driving logic is given back";
    EXPECT_EQ(interactions->LastDrivableVehicle.get(), &car) << "the last vehicle stays set";
    // The two waits bracket the five seconds: still hidden after 4.8 s, shown after 5.2 s.
    run(4.8f);
    EXPECT_FALSE(getInShown());
    run(0.4f);
    EXPECT_TRUE(getInShown()) << "the get-in button comes back five seconds later";
}

TEST_F(PlayerInteractions, ABodyChangeWhileSeatedPutsTheHeroOutOfTheCarAtOnce) {
    Game::DrivableCar& car = carAt({0.0f, 0.3f, 5.0f});
    run(0.5f);
    interactions->LastDrivableVehicle = engine::Ref<Game::DrivableVehicle>(&car);
    interactions->GetIntoVehicle();
    ASSERT_TRUE(walkIn());
    ASSERT_TRUE(interactions->IsDrivingAVehicle());

    // The seat flag and the driving logic are checked right after the switch, with no frame
    // between; the car's driver reference is checked one frame later.
    manager->SwitchPlayer(*engine.world().templateObject(content::hero::kHeroTemplate));
    EXPECT_FALSE(interactions->inVehicle) << "the new body does not start in the seat";
    EXPECT_FALSE(interactions->IsDrivingAVehicle());
    EXPECT_EQ(car.Controller(), nullptr) << "the car's driving logic is given back";
    frame();
    EXPECT_EQ(car.CurrentDriver.get(), nullptr) << "nobody is left in the driver seat";
}

TEST_F(PlayerInteractions, TakingACarFromALiveDriverThrowsHimOutAndADeadOneIsNotForced) {
    for (const bool alive : {true, false}) {
        SCOPED_TRACE(alive);
        // The first car is not returned to the pool, so the second stands 20 m to the side.
        Game::DrivableCar& car = carAt({alive ? 0.0f : 20.0f, 0.3f, 5.0f});
        Game::DummyDriver& dummy = seatDriver(car);
        // Killed before the hero comes, so the car holds a dead driver when it is taken.
        if (!alive) dummy.DriverStatus->Die();
        run(0.3f);
        // Standing on the entry position already, he can go straight to the get-in step without
        // the walk.
        player->transform().setPosition(car.VehiclePoints.EnterFromPositions[0]->position());
        interactions->LastDrivableVehicle = engine::Ref<Game::DrivableVehicle>(&car);
        interactions->InteractionWithVehicle();
        ASSERT_TRUE(interactions->inVehicle);
        EXPECT_EQ(interactions->forceEnter, alive);
        // Both drivers end up outside as an NPC, alive or dead; what differs is the forced entry.
        ASSERT_NE(dummy.InitedStatusNPC(), nullptr) << "the driver gets out";
        EXPECT_FALSE(dummy.driverOnVehicle);
        // A forced entry leaves the hero at entry position 3 after a second, an ordinary one still
        // at position 0, where he was put.
        const std::size_t target = alive ? 3 : 0;
        run(1.0f);
        EXPECT_TRUE(engine::testkit::nearVec(player->transform().position(),
                                             car.VehiclePoints.EnterFromPositions[target]->position(), 1e-3f));
        run(0.5f);
        interactions->GetOutFromVehicle(false);
        ASSERT_FALSE(interactions->inVehicle);
        // Outlasts the five-second button delay after getting out, so it cannot reach into the
        // next row.
        run(5.5f);
    }
}

TEST_F(PlayerInteractions, LeavingACarAtFifteenMetresASecondIsAJumpThatEndsAsARagdoll) {
    // The limit is inclusive: 15.0 m/s is a jump, 14.9 m/s an ordinary exit.
    for (const auto& [speed, jumps] : {std::pair{15.0f, true}, std::pair{14.9f, false}}) {
        SCOPED_TRACE(speed);
        // 14.95 lies between the two speeds and serves to tell the rows apart, giving each car its
        // own place 40 m from the other.
        Game::DrivableCar& car = carAt({speed > 14.95f ? 0.0f : 40.0f, 0.3f, 5.0f});
        run(0.3f);
        interactions->InstantEnterVehicle(car, false);
        ASSERT_TRUE(interactions->inVehicle);
        run(0.2f);
        // Set directly before the exit, with no frame between, so physics cannot slow the car
        // below the limit.
        car.GetMainRigidbody()->setVelocity(car.transform().forward() * speed);
        interactions->GetOutFromVehicle(false);
        EXPECT_FALSE(interactions->inVehicle);
        run(1.5f);
        EXPECT_EQ(player->CurrentRagdoll() != nullptr, jumps);
        if (jumps) {
            // The ragdoll has taken the place of the hero's body, so it is cleared and the body
            // switched on again before the next row seats him.
            player->ClearCurrentRagdoll();
            body->setActive(true);
        }
        run(5.5f);
    }
}

TEST_F(PlayerInteractions, DyingInTheCarLeavesItAndTheBlastResetLeavesTheButtons) {
    Game::DrivableCar& car = carAt({0.0f, 0.3f, 5.0f});
    run(0.3f);
    interactions->InstantEnterVehicle(car, false);
    ASSERT_TRUE(interactions->inVehicle);
    // Makes sure the car had its driving logic, so that finding none after the death means it was
    // given back.
    ASSERT_NE(car.Controller(), nullptr);
    run(0.2f);
    interactions->DieInCar();
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(interactions->sitInVehicle);
    EXPECT_EQ(car.Controller(), nullptr);
    EXPECT_EQ(car.CurrentDriver.get(), nullptr);
    interactions->DieInCar();
    EXPECT_FALSE(interactions->inVehicle) << "a second death outside the car does nothing";

    // Set by hand with no car involved, to show that the reset alone clears the flag and marks the
    // hero as out.
    interactions->inVehicle = true;
    interactions->ResetGetInOutButtons();
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_TRUE(interactions->outFromCar);
}

TEST_F(PlayerInteractions, TheTeleportLeavesTheCarFirstThenPutsTheHeroThere) {
    Game::DrivableCar& car = carAt({0.0f, 0.3f, 5.0f});
    run(0.3f);
    interactions->InstantEnterVehicle(car, false);
    ASSERT_TRUE(interactions->inVehicle);
    // The call reports that the teleport was accepted; the exit and the move are checked half a
    // second later.
    ASSERT_TRUE(interactions->TeleportPlayerToPosition(Vec3{30.0f, 0.5f, 30.0f}));
    run(0.5f);
    EXPECT_FALSE(interactions->inVehicle);
    // A seated hero is a child of the car, so having no parent shows that he left it and was not
    // moved along with it.
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_LT(engine::distance(player->transform().position(), Vec3{30.0f, 0.5f, 30.0f}), 5.0f);
    EXPECT_TRUE(player->gameObject().activeSelf());
}

}  // namespace
