// The hero's body getting in and out of a vehicle: what it switches on and
// off, where it is put, and the pooled driver seat that stands in for him
// while he drives, whose hits reach the vehicle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "camera/manager/CameraManager.hpp"
#include "city/DriverStatus.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/animation/Animator.hpp"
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
#include "vehicles/Transformer.hpp"
#include "vehicles/VehicleSpecific.hpp"
#include "weapons/Weapon.hpp"
#include "weapons/holder/WeaponController.hpp"

using engine::Vec3;

namespace {

// Puts a spawned hero beside a hand-built car and checks what getting in and out does to his body,
// the driver seat, his weapon, the buttons and the camera. Control goes in by two ways: through
// PlayerInteractionsManager, which also keeps inVehicle and the buttons, or straight into the
// player's GetInOutVehicle followed by ProceedDriverStatus, which moves the body and then handles
// the seat. With the car's animations off, entry is complete when the call returns; with them on,
// the vehicle and driver hold an in-between state until the clip ends. Tests that need clips turn
// them on themselves.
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
        // This model is an object of its own, not a child of the car, and serves as the vehicle's
        // prefab. The position set here is the seat's place in the car's local space, which the
        // first test reads back.
        model = &object("CarModel").addComponent<Game::VehicleSpecific>();
        model->PlayerDriverStatusPosition = {-0.4f, 0.8f, 0.2f};
        vehicle->VehicleSpecificPrefab = engine::Ref<Game::VehicleSpecific>(model);
        // The order counts: the left door becomes entry 0, the one an instant entry uses. The car
        // stands unturned at z = 4, so the doors are at (-1.2, 0, 4) and (1.2, 0, 4) in the world.
        for (float x : {-1.2f, 1.2f}) {
            engine::GameObject& door = car->createChild(x < 0 ? "LeftDoor" : "RightDoor");
            door.transform().setLocalPosition({x, 0.0f, 0.0f});
            vehicle->VehiclePoints.EnterFromPositions.emplace_back(&door.transform());
        }
        carBody = &car->createChild("Status").addComponent<Game::HitEntity>();
        // The car's body starts at a known, full 1000, so that a single hit passed on to it would
        // show.
        carBody->Health.Setup(1000.0f, 1000.0f);
        vehicle->EnterAnimation = false;
        vehicle->ExitAnimation = false;

        interactions = Game::PlayerInteractionsManager::Instance();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use this
        // pointer unchecked.
        ASSERT_NE(interactions, nullptr);
        // InteractionWithVehicle takes no argument, so the car to enter has to be named here
        // first.
        interactions->LastDrivableVehicle = engine::Ref<Game::DrivableVehicle>(vehicle);
        // Records the event's direction in order, true for getting in and false for getting out,
        // so a missing or doubled event changes the list.
        player->PlayerGetInOutVehicleEvent.add([this](bool in) { getInOut.push_back(in); });
    }

    // Hits the seat itself, not the hero, so what reaches him is decided by the seat. A failed
    // assertion here ends only this helper; the calling test goes on.
    void shootSeat(float damage) {
        Game::DriverStatus* seat = vehicle->CurrentDriver.get();
        ASSERT_NE(seat, nullptr);
        seat->OnHit(Game::DamageType::Bullet, nullptr, damage, seat->transform().position(), Vec3::up(), 0.0f);
    }

    // The get-out button, once the move onto the entry point has ended.
    void leaveVehicle() {
        frame();
        interactions->GetOutFromVehicle(false);
    }

    // Out of the car the way a car without an exit animation lets him out.
    void forceOut() {
        // This leaves the exit animation off for the rest of the test, so a test that wants the
        // clip must turn it on again. The player is called directly here, in the order body first,
        // then seat.
        vehicle->ExitAnimation = false;
        player->GetInOutVehicle(false, false, *vehicle, false);
        player->ProceedDriverStatus(*vehicle, false, 0.0f);
    }

    engine::Animator& animator() { return *driver->MainAnimator.get(); }
    // Looks the weapon up anew on each call and gives null when the hero has no WeaponController
    // or nothing in hand, so callers check it before use.
    engine::GameObject* weaponObject() {
        Game::WeaponController* weapons = body->get<Game::WeaponController>();
        Game::Weapon* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
        return weapon ? &weapon->gameObject() : nullptr;
    }

    engine::GameObject* car = nullptr;
    Game::DrivableVehicle* vehicle = nullptr;
    Game::VehicleSpecific* model = nullptr;
    Game::HitEntity* carBody = nullptr;
    Game::PlayerInteractionsManager* interactions = nullptr;
    std::vector<bool> getInOut;
};

TEST_F(HeroVehicle, GettingInSeatsTheBodyOnAPooledDriverSeatThatShieldsHimInAnArmouredVehicle) {
    ASSERT_TRUE(interactions->IsAbleToInteractWithVehicle());
    interactions->InteractionWithVehicle();
    EXPECT_TRUE(interactions->inVehicle);
    // While he rides, his own components and collider are off and his rigidbody is kinematic, so
    // neither his control code nor the simulation moves him against the car.
    EXPECT_FALSE(player->enabled());
    EXPECT_FALSE(driver->enabled());
    EXPECT_TRUE(body->get<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(body->get<engine::Collider>()->enabled());
    EXPECT_EQ(getInOut, (std::vector<bool>{true}));
    EXPECT_TRUE(engine::testkit::nearVec(player->transform().position(), {-1.2f, 0.0f, 4.0f}, 1e-3f))
        << "without an enter animation he sits at once from the first door";

    Game::DriverStatus* seat = vehicle->CurrentDriver.get();
    ASSERT_NE(seat, nullptr);
    // The vehicle and the player each keep a reference to the seat, and both must name the same
    // object, since getting out has to clear both.
    EXPECT_EQ(seat, player->InitiatedDriverStatus.get());
    EXPECT_EQ(seat->transform().parent(), &car->transform());
    EXPECT_TRUE(engine::testkit::nearVec(seat->transform().localPosition(), {-0.4f, 0.8f, 0.2f}, 1e-4f));
    EXPECT_EQ(seat->Driver.get(), body);

    EXPECT_TRUE(seat->IsPlayer);
    EXPECT_FLOAT_EQ(seat->Health.Current, player->Health.Current) << "the seat copies the driver's health";
    const float health = player->Health.Current;
    // DriverIsVulnerable is left as it was, and the seat then stops a bullet of 50 completely. The
    // Instant hit below is smaller, only 10, yet still lowers his health, so the damage type
    // decides and not the amount.
    shootSeat(50.0f);
    EXPECT_FLOAT_EQ(player->Health.Current, health) << "an armoured seat keeps the driver safe from bullets";
    seat->OnHit(Game::DamageType::Instant, nullptr, 10.0f, seat->transform().position(), Vec3::up(), 0.0f);
    EXPECT_LT(player->Health.Current, health) << "instant damage passes the armour";
}

TEST_F(HeroVehicle, AVulnerableSeatPassesTheHitToTheDriversOwnBody) {
    // Set before he gets in, so the seat is taken with the car already marked this way.
    vehicle->DriverIsVulnerable = true;
    interactions->InteractionWithVehicle();
    const float health = player->Health.Current;
    shootSeat(30.0f);
    EXPECT_LT(player->Health.Current, health);
    // The seat's health still equals the value copied at entry: the hit was handed on, not counted
    // in both places.
    EXPECT_FLOAT_EQ(vehicle->CurrentDriver->Health.Current, health) << "the player's hit is on his body, not the seat";
}

TEST_F(HeroVehicle, GettingOutGivesTheSeatBackUnhookedAndPutsHimBesideTheDoor) {
    interactions->InteractionWithVehicle();
    // Keeps a reference of its own, because leaving clears the vehicle's. That it is still alive
    // afterwards shows that the seat was switched off for reuse and not destroyed.
    engine::Ref<Game::DriverStatus> seat = vehicle->CurrentDriver;
    ASSERT_TRUE(seat.alive());
    run(0.2f);

    leaveVehicle();
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(getInOut, (std::vector<bool>{true, false}));
    EXPECT_TRUE(player->enabled());
    EXPECT_TRUE(driver->enabled());
    EXPECT_FALSE(body->get<engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(body->get<engine::Collider>()->enabled());
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr);
    // The player has let go of the seat although the object itself lives on, so a later user of
    // the pooled seat is not mistaken for his.
    EXPECT_FALSE(player->initiatedDriverStatusGO.alive());
    ASSERT_TRUE(seat.alive());
    EXPECT_FALSE(seat->gameObject().activeSelf()) << "the seat is back in its pool";

    // A seat given back, hit by a stray shot, no longer hurts the car.
    seat->OnHit(Game::DamageType::Bullet, nullptr, 80.0f, Vec3::zero(), Vec3::up(), 0.0f);
    EXPECT_FLOAT_EQ(carBody->Health.Current, 1000.0f);
    const Vec3 out = player->transform().position();
    // Measures the distance in the ground plane from the left door at (-1.2, 4); height is left
    // out of it.
    EXPECT_LT(std::hypot(out.x - -1.2f, out.z - 4.0f), 0.5f) << "he leaves by the door on his side";
}

TEST_F(HeroVehicle, ABlockedDoorAlwaysForcesHimOutOverTheRoof) {
    vehicle->ExitAnimation = true;  // an animated exit would be used otherwise
    // A layer mask holds one bit per layer, so the layer's index is turned into 1 shifted left by
    // that index.
    player->BlockedLayerMask =
        engine::LayerMask{1u << static_cast<unsigned>(engine.settings().layerFromName("SimpleStaticObject"))};
    // He gets in before the wall exists, so it can only affect the way out.
    interactions->InteractionWithVehicle();
    engine::GameObject& wall = object("Wall");
    wall.setLayer(engine.settings().layerFromName("SimpleStaticObject"));
    wall.transform().setPosition({-1.6f, 1.0f, 4.0f});
    // Centred on x = -1.6 and 0.6 wide, the wall reaches from -1.9 to -1.3. It therefore stands
    // 0.1 outside the left door at -1.2, and runs along z from 2 to 6.
    wall.addComponent<engine::BoxCollider>().setSize({0.6f, 2.0f, 4.0f});
    frame();

    leaveVehicle();
    EXPECT_TRUE(player->enabled());
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr);
    // The door is at height 0, so a height above 1.5 cannot come from an exit beside the car.
    EXPECT_GT(player->transform().position().y, 1.5f) << "put out above the car, not into the wall";
    EXPECT_FALSE(vehicle->animatingGetInOut);
}

TEST_F(HeroVehicle, ADelayedSeatWakesAfterItsDelay) {
    // Set by hand, since this test calls the player directly and so goes round the manager that
    // would set it.
    interactions->inVehicle = true;
    player->GetInOutVehicle(true, false, *vehicle, false);
    player->ProceedDriverStatus(*vehicle, true, 0.5f);
    // The reference is filled in at once although the seat sleeps. With a delay of 0.5 s the seat
    // is still off after 0.3 s and on after 0.7 s in all.
    engine::GameObject* seat = player->initiatedDriverStatusGO.get();
    ASSERT_NE(seat, nullptr);
    EXPECT_FALSE(seat->activeSelf());
    run(0.3f);
    EXPECT_FALSE(seat->activeSelf());
    run(0.4f);
    EXPECT_TRUE(seat->activeSelf());
}

// The hero's hips are moved out of his own body and into the car's skeleton, next to the seat
// hips, and bones below are matched by name. The test therefore builds the smallest seat skeleton
// that can show it: hips and one child.
TEST_F(HeroVehicle, AnInstantEntryFitsHisSkeletonToTheSeatSkeletonAtOnce) {
    engine::Transform* hips = player->GetHips();
    ASSERT_NE(hips, nullptr);
    ASSERT_GT(hips->childCount(), 0u);
    // Taken from the hero's real skeleton, so the match does not depend on a bone name written
    // into the test.
    const std::string childName(hips->child(0).gameObject().name());

    // The car's live model with its seat skeleton: the seat hips and one
    // bone named as the hero's first bone below the hips.
    engine::GameObject& liveModel = car->createChild("Model");
    Game::VehicleSpecific& seatModel = liveModel.addComponent<Game::VehicleSpecific>();
    engine::GameObject& metarig = liveModel.createChild("metarig");
    seatModel.Skeleton = engine::Ref<engine::Transform>(&metarig.transform());
    engine::GameObject& seatHips = metarig.createChild("mixamorig:Hips");
    // An offset and a tilt that are not zero, so that merely parenting the hips under the skeleton
    // would not give the right pose.
    seatHips.transform().setLocalPosition({-0.4f, 0.5f, 0.1f});
    seatHips.transform().setLocalRotation(engine::Quat::fromEuler(10.0f, 0.0f, 0.0f));
    engine::GameObject& seatChild = seatHips.createChild(childName);
    seatChild.transform().setLocalRotation(engine::Quat::fromEuler(-70.0f, 0.0f, 0.0f));

    interactions->InteractionWithVehicle();
    ASSERT_EQ(interactions->driverHips.get(), &seatHips.transform());
    ASSERT_EQ(interactions->characterHips.get(), hips);
    EXPECT_EQ(hips->parent(), &metarig.transform());
    EXPECT_TRUE(engine::testkit::nearVec(hips->position(), seatHips.transform().position(), 1e-4f));
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 0.9999 allows about 1.6 degrees.
    EXPECT_GT(std::fabs(engine::dot(hips->rotation(), seatHips.transform().rotation())), 0.9999f);
    EXPECT_GT(std::fabs(engine::dot(hips->child(0).rotation(), seatChild.transform().rotation())), 0.9999f)
        << "the bones below the hips take the pose of the seat bones of the same name";
}

TEST_F(HeroVehicle, TheAntiTunnellingRestsWhileHeRidesAndWakesWhenHeLeaves) {
    Game::DontGoThroughThings& guard = body->addComponent<Game::DontGoThroughThings>();
    // The component is added after the hero was spawned, so the player's reference to it is set by
    // hand.
    player->dontGoThroughThings = engine::Ref<Game::DontGoThroughThings>(&guard);
    interactions->InteractionWithVehicle();
    EXPECT_FALSE(guard.enabled());
    leaveVehicle();
    EXPECT_TRUE(guard.enabled());
}

// Both buttons start as they are for a man on foot, get-in shown and get-out hidden. The times are
// taken on both sides of the 5 s delay, at 4.8 s and 5.2 s. Leaving starts a delay of its own,
// marked by outFromCar, and until it ends requests are kept back.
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

    leaveVehicle();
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

    // With one of the two references empty the whole switch is refused: a warning is logged, and
    // the get-in button stays visible although false was asked for it.
    interactions->GetOutVehicleButton = engine::Ref<engine::Button>();
    interactions->SwitchInOutVehicleButtons(false, true, false);
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, "GetOutButton or GetInButton is not set"));
    EXPECT_TRUE(getIn.activeSelf());
}

// The obstacle takes its size and centre from the car's box collider. Its life is tied to the
// walk: both steering away and getting in must remove it, otherwise the car would go on cutting a
// hole in the navigation mesh.
TEST_F(HeroVehicle, VehiclesCarveTheMeshForTheWalkUntilHeSteersAway) {
    engine::BoxCollider& box = car->addComponent<engine::BoxCollider>();
    box.setSize({2.0f, 1.5f, 4.5f});
    box.setCenter({0.0f, 0.75f, 0.0f});
    interactions->AddObstacle(*vehicle);
    // The second call for the same vehicle must find the first obstacle and add nothing.
    interactions->AddObstacle(*vehicle);
    ASSERT_EQ(interactions->vehiclesWithObstacles.size(), 1u) << "one obstacle per vehicle";
    engine::NavMeshObstacle* obstacle = car->get<engine::NavMeshObstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_TRUE(obstacle->carving());
    EXPECT_FALSE(obstacle->carveOnlyStationary);
    EXPECT_TRUE(engine::testkit::nearVec(obstacle->size(), {2.0f, 1.5f, 4.5f}, 1e-5f));
    EXPECT_TRUE(engine::testkit::nearVec(obstacle->center(), {0.0f, 0.75f, 0.0f}, 1e-5f));

    // The walk is set up by writing its fields, so no route has to be found for this test.
    player->MoveToCar = true;
    player->CarToMove = engine::Ref<engine::Transform>(vehicle->VehiclePoints.EnterFromPositions[0]);
    player->MoveToCarFunction({0.0f, 0.0f});
    EXPECT_TRUE(player->MoveToCar) << "standing still he keeps walking to the car";
    EXPECT_EQ(interactions->vehiclesWithObstacles.size(), 1u);
    // The steering input here has a length of about 0.85, against zero in the call before, and
    // ends the walk in the same call.
    player->MoveToCarFunction({0.3f, 0.8f});
    EXPECT_FALSE(player->MoveToCar);
    EXPECT_TRUE(interactions->vehiclesWithObstacles.empty());
    EXPECT_EQ(vehicle->obstacle.get(), nullptr);
    // Read through the pointer taken before the removal, with no frame in between: the vehicle has
    // already dropped its reference, and the component has to be off by now.
    EXPECT_FALSE(obstacle->enabled()) << "the carve is undone at once";

    interactions->AddObstacle(*vehicle);
    interactions->InteractionWithVehicle();
    EXPECT_TRUE(interactions->vehiclesWithObstacles.empty()) << "getting in removes the walk's obstacles";
}

// The same kick flag blocks the way in but not the way out, so the check depends on inVehicle as
// well.
TEST_F(HeroVehicle, NoEntryStartsDuringAKickButLeavingIsNotHeldUp) {
    Game::SuperKick::SetIsInKickState(true);
    EXPECT_FALSE(interactions->IsAbleToInteractWithVehicle()) << "the kick is still under way";
    Game::SuperKick::SetIsInKickState(false);
    ASSERT_TRUE(interactions->IsAbleToInteractWithVehicle());
    interactions->InteractionWithVehicle();
    ASSERT_TRUE(interactions->inVehicle);

    Game::SuperKick::SetIsInKickState(true);
    EXPECT_TRUE(interactions->IsAbleToInteractWithVehicle());
    leaveVehicle();
    EXPECT_FALSE(interactions->inVehicle);
    // The flag is set through static functions and belongs to no hero object, so it would carry
    // over into later tests if left on.
    Game::SuperKick::SetIsInKickState(false);
}

// Ten seconds is included in the limit: 10.0 seats him at once, 9.9 still plays the clip. The
// instant entry also sets the walk timer back to 0 and stops his animator, while the animated one
// leaves him standing where he is until the clip moves him.
TEST_F(HeroVehicle, AWalkOfTenSecondsOrACarWithoutAnEnterAnimationSeatsHimAtOnce) {
    const struct {
        const char* what;
        bool enterAnimation;
        float walked;  // seconds he walked to the car
        bool instant;
    } rows[] = {
        {"no enter animation", false, 0.0f, true},
        {"a walk of ten seconds", true, 10.0f, true},
        {"a shorter walk", true, 9.9f, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        vehicle->EnterAnimation = row.enterAnimation;
        player->MoveToCarTimer = row.walked;
        // He stands on the right on purpose. An instant entry still puts him at entry 0, the left
        // door, so the position tells the two ways apart.
        player->transform().setPosition({1.6f, 0.0f, 4.0f});  // by the right door
        player->GetInOutVehicle(true, false, *vehicle, false);
        EXPECT_EQ(player->transform().parent(), &car->transform());
        EXPECT_EQ(vehicle->animatingGetInOut, !row.instant);
        if (row.instant) {
            EXPECT_FLOAT_EQ(player->MoveToCarTimer, 0.0f);
            EXPECT_FALSE(animator().enabled());
            EXPECT_TRUE(engine::testkit::nearVec(player->transform().position(), {-1.2f, 0.0f, 4.0f}, 1e-3f))
                << "seated from the first door whichever side he came from";
        } else {
            EXPECT_FLOAT_EQ(player->MoveToCarTimer, row.walked);
            EXPECT_TRUE(animator().isTriggerSet(driver->GetInVehicleHash)) << "the driver plays the get-in clip";
            EXPECT_TRUE(engine::testkit::nearVec(player->transform().position(), {1.6f, 0.0f, 4.0f}, 1e-3f));
        }
        // Takes him out again without a clip, so the next row starts with a free car and a hero on
        // foot.
        forceOut();
        run(0.1f);
    }
}

// Goes through the whole animated round trip once from each side. GetInOutVehicle sets the
// animator's flags and the in-between states; the end of the clip then detaches him, gives control
// back and shows the weapon.
TEST_F(HeroVehicle, WithAnimationsHeGetsInAndOutOnHisOwnSideByTheDriversClips) {
    vehicle->EnterAnimation = true;
    vehicle->ExitAnimation = true;
    const struct {
        const char* side;
        float x;  // where he stands beside the car
        bool left;
        Vec3 door;
        bool force;
    } sides[] = {{"left", -1.6f, true, {-1.2f, 0.0f, 4.0f}, false}, {"right", 1.6f, false, {1.2f, 0.0f, 4.0f}, true}};
    engine::GameObject* weapon = weaponObject();
    ASSERT_NE(weapon, nullptr);
    for (const auto& side : sides) {
        SCOPED_TRACE(side.side);
        player->transform().setPosition({side.x, 0.0f, 4.0f});
        // The force flag goes in with one value and out with the opposite one, so the animator's
        // flag has to be written on both ways to be right.
        player->GetInOutVehicle(true, side.force, *vehicle, false);
        player->ProceedDriverStatus(*vehicle, true, 0.0f);
        EXPECT_TRUE(vehicle->animatingGetInOut);
        EXPECT_EQ(animator().getBool(driver->ForceGetVehicleHash), side.force);
        EXPECT_TRUE(animator().isTriggerSet(driver->GetInVehicleHash));
        EXPECT_EQ(animator().getBool(driver->CharacterLeftFromVehicleHash), side.left);
        EXPECT_EQ(animator().getInt(driver->VehicleTypeHash), static_cast<int>(Game::VehicleType::Car));
        EXPECT_FALSE(animator().getBool(driver->JumpOutVehicleHash));
        EXPECT_FALSE(driver->isGetinOutState) << "getting in holds nothing back";
        EXPECT_FALSE(weapon->activeSelf());
        run(0.2f);
        // Cleared by hand, so that the check on the second side cannot be met by the trigger of
        // the first.
        animator().resetTrigger(driver->GetInVehicleHash);

        // Ends the getting-in state by hand. The true expected after the next call can then only
        // come from the getting out.
        vehicle->AnimateGetInOut(false);
        player->GetInOutVehicle(false, !side.force, *vehicle, false);
        EXPECT_TRUE(vehicle->animatingGetInOut);
        EXPECT_EQ(animator().getBool(driver->ForceGetVehicleHash), !side.force);
        EXPECT_TRUE(engine::testkit::nearVec(player->transform().position(), side.door, 1e-3f))
            << "he leaves by the door on his side";
        EXPECT_TRUE(animator().isTriggerSet(driver->GetOutVehicleHash));
        EXPECT_EQ(animator().getBool(driver->CharacterLeftFromVehicleHash), side.left);
        EXPECT_FALSE(animator().getBool(driver->JumpOutVehicleHash));
        EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr) << "the vehicle has no driver any more";
        EXPECT_TRUE(driver->isGetinOutState) << "his own logic waits for the clip";
        EXPECT_FALSE(weapon->activeSelf()) << "the weapon comes back with the clip's end";
        // Time enough for the get-out clip to end. What was held back until then is checked next:
        // his logic, his own place in the scene and his weapon.
        run(2.0f);
        EXPECT_FALSE(driver->isGetinOutState);
        EXPECT_TRUE(player->enabled());
        EXPECT_EQ(player->transform().parent(), nullptr);
        EXPECT_TRUE(weapon->activeSelf());
        // Completes the seat's part of the exit, which the direct calls leave to the test, before
        // he gets in from the other side.
        player->ProceedDriverStatus(*vehicle, false, 0.0f);
        animator().resetTrigger(driver->GetOutVehicleHash);
    }
}

TEST_F(HeroVehicle, ACrashPutsHimOutAtOnceWithHisWeaponWhateverTheAnimations) {
    vehicle->ExitAnimation = true;
    interactions->InteractionWithVehicle();
    ASSERT_TRUE(interactions->inVehicle);
    ASSERT_NE(weaponObject(), nullptr);
    ASSERT_FALSE(weaponObject()->activeSelf());

    // With the last argument true the exit skips the clip although ExitAnimation is on; the test
    // above passes false and gets one. No frame is run, so the results below must stand when the
    // call returns.
    player->GetInOutVehicle(false, false, *vehicle, true);
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_TRUE(player->enabled());
    EXPECT_FALSE(driver->isGetinOutState) << "the exit pose starts and ends at once";
    EXPECT_FALSE(vehicle->animatingGetInOut);
    EXPECT_FALSE(animator().isTriggerSet(driver->GetOutVehicleHash)) << "no get-out clip";
    EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr);
    EXPECT_TRUE(weaponObject()->activeSelf());
    EXPECT_TRUE(engine::testkit::nearVec(player->transform().position(), {-1.2f, 0.0f, 4.0f}, 1e-3f))
        << "beside the free door of his side";
}

// Follows a jump through its stages: he is set at the jump point and rides on as a child of the
// car while the clip plays, then he is released, replaced by a ragdoll and pushed with the car's
// speed. The slope is there to show that the car's pitch is not carried over to him.
TEST_F(HeroVehicle, JumpingOutOfAMovingCarThrowsHimFromTheJumpPointWithTheCarsSpeedAndTurnsHimAround) {
    // The car drives along +z at 5 m/s, nose 10 degrees down a slope.
    car->transform().setRotation(engine::Quat::fromEuler(10.0f, 0.0f, 0.0f));
    engine::Rigidbody& carMotion = car->addComponent<engine::Rigidbody>();
    // Without gravity the car keeps the 5 m/s given to it below, which the expected push is worked
    // out from.
    carMotion.setUseGravity(false);
    vehicle->MainRigidbody = engine::Ref<engine::Rigidbody>(&carMotion);
    engine::GameObject& jumpPoint = car->createChild("JumpOut");
    // Local to the car, so it tilts with it: the point lies at about (-2, 0.49, 4.09) in the world
    // before the car moves off.
    jumpPoint.transform().setLocalPosition({-2.0f, 0.5f, 0.0f});
    vehicle->VehiclePoints.JumpOutPosition = engine::Ref<engine::Transform>(&jumpPoint.transform());
    engine::GameObject& camera = object("Camera");
    player->cam = engine::Ref<engine::Transform>(&camera.transform());
    Game::CameraManager& cameras = object("CameraManager").addComponent<Game::CameraManager>();
    interactions->InteractionWithVehicle();
    ASSERT_TRUE(interactions->inVehicle);
    carMotion.setVelocity({0.0f, 0.0f, 5.0f});
    frame();

    player->JumpOutFromVehicle(true, 0.5f, true, true, false, true, vehicle);
    EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr);
    EXPECT_TRUE(driver->isGetinOutState);
    EXPECT_FALSE(player->enabled());
    EXPECT_TRUE(animator().isTriggerSet(driver->GetOutVehicleHash));
    EXPECT_TRUE(animator().getBool(driver->JumpOutVehicleHash));
    EXPECT_TRUE(animator().getBool(driver->CharacterLeftFromVehicleHash));
    frame();
    EXPECT_TRUE(engine::testkit::nearVec(player->transform().position(), jumpPoint.transform().position(), 1e-3f))
        << "after one step he is at the jump point";
    EXPECT_EQ(player->transform().parent(), &car->transform()) << "still riding until the clip has played";
    EXPECT_EQ(cameras.CameraTarget.get(), &player->transform());

    int waited = 0;
    // The limit of 100 frames keeps a ragdoll that never comes from hanging the test; the
    // assertion after the loop reports it instead.
    while (!player->currentRagdoll.alive() && waited < 100) {
        frame();
        ++waited;
    }
    ASSERT_TRUE(player->currentRagdoll.alive());
    EXPECT_GE(waited, 20) << "the clip's half second passes first";
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_FALSE(body->get<engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(body->get<engine::Collider>()->enabled());
    EXPECT_FALSE(driver->isGetinOutState);
    engine::Transform* hips = player->GetRagdollHips();
    ASSERT_NE(hips, nullptr);
    EXPECT_EQ(cameras.CameraTarget.get(), hips) << "the camera follows the thrown body";
    const engine::Rigidbody* hipsBody = hips->gameObject().get<engine::Rigidbody>();
    ASSERT_NE(hipsBody, nullptr);
    // The push reaches the hips with the next step; the joints then share it
    // out, so the whole ragdoll carries the hips' mass times the push.
    frame();
    Vec3 momentum = Vec3::zero();
    // Adds up mass times velocity over the ragdoll's parts. The joints pass speed from one part to
    // another but leave this sum as it is, so it can be compared with the push given to the hips.
    for (const engine::Rigidbody* part : player->currentRagdoll->getAllInChildren<engine::Rigidbody>())
        momentum = momentum + part->velocity() * part->mass();
    // At 5 m/s the push is 15 along z and 0.2 upward, so the sum along z should be 15 times the
    // hips' mass, within a tenth. The upward part is not compared.
    const Vec3 push = carMotion.velocity() * 3.0f + Vec3::up() * 0.2f;
    EXPECT_NEAR(momentum.z, push.z * hipsBody->mass(), 0.1f * push.z * hipsBody->mass())
        << "thrown at three times the car's speed";
    EXPECT_NEAR(momentum.x, 0.0f, 0.05f * push.z * hipsBody->mass());

    // Turned round to face back along the road, upright, the camera looking the same way.
    const Vec3 facing = player->transform().forward();
    // A forward z below -0.99 keeps him within about 8 degrees of straight back.
    EXPECT_LT(facing.z, -0.99f);
    // Had he kept the car's 10 degrees of pitch, this would be about 0.985 and outside the
    // tolerance.
    EXPECT_NEAR(player->transform().up().y, 1.0f, 1e-3f) << "only the yaw is kept";
    EXPECT_LT(camera.transform().forward().z, -0.95f);
}

// Both the flag and the component reference are set by hand. The entry is an animated one, and he
// is seated and parented to the car like any driver, but his rigidbody stays under the simulation
// throughout.
TEST_F(HeroVehicle, ATransformerNeverJumpsOutAndIsNeverMadeKinematic) {
    Game::Transformer& transformer = body->addComponent<Game::Transformer>();
    player->Transformer = engine::Ref<Game::Transformer>(&transformer);
    player->IsTransformer = true;
    vehicle->EnterAnimation = true;
    player->GetInOutVehicle(true, false, *vehicle, false);
    player->ProceedDriverStatus(*vehicle, true, 0.0f);
    EXPECT_FALSE(body->get<engine::Rigidbody>()->isKinematic());
    ASSERT_NE(vehicle->CurrentDriver.get(), nullptr);

    // The same arguments that throw an ordinary hero out in the test before. The second that
    // follows is longer than the 0.5 s clip, so a delayed throw would show up too.
    player->JumpOutFromVehicle(true, 0.5f, true, true, false, true, vehicle);
    EXPECT_NE(vehicle->CurrentDriver.get(), nullptr) << "nothing happens to a transformer";
    EXPECT_FALSE(driver->isGetinOutState);
    run(1.0f);
    EXPECT_FALSE(player->currentRagdoll.alive());
    EXPECT_EQ(player->transform().parent(), &car->transform());
    EXPECT_FALSE(body->get<engine::Rigidbody>()->isKinematic());
}

// ApplyOffset only books the move, and it is carried out as the frame ends. Whether the body is
// active is judged when the call is made.
TEST_F(HeroVehicle, AnOffsetMovesAnActiveBodyAtTheEndOfTheFrame) {
    const Vec3 at = player->transform().position();
    player->ApplyOffset({0.0f, 0.0f, 2.0f});
    EXPECT_TRUE(engine::testkit::nearVec(player->transform().position(), at, 1e-4f)) << "not before the frame's end";
    frame();
    // The tolerance is wider than the one before the frame, because an ordinary step of the hero's
    // own movement has run as well.
    EXPECT_TRUE(engine::testkit::nearVec(player->transform().position(), at + Vec3{0.0f, 0.0f, 2.0f}, 0.05f));

    const Vec3 moved = player->transform().position();
    body->setActive(false);
    player->ApplyOffset({0.0f, 0.0f, 2.0f});
    // Switched on again before the frame runs, so a move that had been kept for later would find
    // an active body and be seen.
    body->setActive(true);
    frame();
    EXPECT_TRUE(engine::testkit::nearVec(player->transform().position(), moved, 0.05f))
        << "an inactive body is not moved later";
}

}  // namespace
