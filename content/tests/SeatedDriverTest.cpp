// The seated NPC driver of a citizen car, from the real car, driver and NPC
// templates, next to the hero with real physics: seating, death in the
// seat, the forced and the calm ways out, and the ragdoll throw.
#include <gtest/gtest.h>

#include "city/DriverStatus.hpp"
#include "city/FactionsManager.hpp"
#include "city/npc/HumanoidStatusNPC.hpp"
#include "content/tests/HeroFixture.hpp"
#include "content/vehicles/VehicleTemplates.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "vehicles/VehicleSpecific.hpp"
#include "vehicles/car/DrivableCar.hpp"
#include "vehicles/player/DummyDriver.hpp"

namespace {

using engine::Vec3;
using Game::GlobalComponent::PoolManager;

// Each test starts with a driver already seated in a standing car and the hero six metres to the
// side. The members are plain pointers to pooled or scene objects, so a test that lets one of them
// go back to its pool should hold a Ref to it where its life matters.
class SeatedDriver : public herotest::HeroTest {
protected:
    // The order counts: the faction table and the hero come first, then the car, and the dummy is
    // a child of the car before InitDriver seats the model. After a fatal assertion in SetUp gtest
    // skips the test body, so a null car or driver is not used there.
    void SetUp() override {
        HeroTest::SetUp();
        factions = &object("Factions").addComponent<Game::FactionsManager>();
        spawn({-6.0f, 0.0f, 0.0f});
        frame();
        car = PoolManager::Instance()
                  .GetFromPool(*engine.world().templateObject(content::vehicles::kCitizenCars[0]), {0.0f, 0.3f, 0.0f},
                               engine::Quat::identity())
                  .get<Game::DrivableCar>();
        ASSERT_NE(car, nullptr);
        // The car comes out of the pool 0.3 above the ground, so physics gets half a second before
        // anybody is seated.
        run(0.5f);
        driver = PoolManager::Instance().GetFromPool<Game::DummyDriver>(
            *engine.world().templateObject(content::vehicles::kDummyDriverTemplate));
        ASSERT_NE(driver, nullptr);
        driver->transform().setParent(&car->transform(), false);
        // Subscribed before the driver is seated, so no exit can be missed; the tests compare the
        // count with 0 and 1 to bracket the moment of the exit.
        driver->DummyExitEvent.add([this] { ++exits; });
        driver->InitDriver(*car);
    }

    // World position of an entry point of the car. The tests use index 2 for a living driver who
    // is forced out and index 4 for a dead one.
    Vec3 enterPoint(std::size_t index) { return car->VehiclePoints.EnterFromPositions[index]->position(); }
    // Compared before and after an exit: a crime by the hero lowers the value, an unforced exit
    // leaves it as it was.
    float policeStanding() { return factions->GetPlayerRelationsValue(Game::Faction::Police); }

    Game::FactionsManager* factions = nullptr;
    Game::DrivableCar* car = nullptr;
    Game::DummyDriver* driver = nullptr;
    int exits = 0;
};

TEST_F(SeatedDriver, ADriverIsSeatedOnTheSeatSkeletonWithTheNpcsHealthOnHisStatus) {
    ASSERT_TRUE(driver->HaveDriver());
    EXPECT_TRUE(driver->driverOnVehicle);
    // Local positions are compared, so it makes no difference where the car came to rest.
    const engine::Transform& seat = *car->VehicleSpecificPrefab->Skeleton;
    EXPECT_TRUE(engine::testkit::nearVec(driver->initedDriverModel->transform().localPosition(), seat.localPosition(), 1e-4f));

    Game::DriverStatus* status = driver->DriverStatus.get();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(car->CurrentDriver.get(), status);
    EXPECT_EQ(car->DummyDriver.get(), driver);
    EXPECT_FALSE(status->IsPlayer);
    EXPECT_FALSE(status->InArmoredVehicle);
    // The expected health and faction are read from the NPC's own template, so the test holds when
    // the template's numbers are changed.
    const auto* npc = engine.world().templateObject(driver->DriverNPC->name())->get<Game::HumanoidStatusNPC>();
    EXPECT_FLOAT_EQ(status->Health.Current, npc->Health.Current);
    EXPECT_EQ(status->Faction, npc->Faction);
    EXPECT_EQ(status->transform().parent()->gameObject().name(), "hips") << "the status sits on the model's hips";
}

TEST_F(SeatedDriver, ADummyWithoutADriverModelSeatsNobody) {
    Game::DummyDriver* empty = PoolManager::Instance().GetFromPool<Game::DummyDriver>(
        *engine.world().templateObject(content::vehicles::kDummyDriverTemplate));
    // The model is cleared before InitDriver. The dummy then seats nobody and also leaves the
    // car's two driver references unset, so the car does not look occupied.
    empty->DriverModel = {};
    // A second car of another kind, ten metres away, so that it does not touch the first, which
    // already has its driver.
    Game::DrivableCar* other = PoolManager::Instance()
                                   .GetFromPool(*engine.world().templateObject(content::vehicles::kCitizenCars[1]),
                                                {10.0f, 0.3f, 0.0f}, engine::Quat::identity())
                                   .get<Game::DrivableCar>();
    empty->InitDriver(*other);
    EXPECT_FALSE(empty->HaveDriver());
    EXPECT_FALSE(other->DummyDriver.alive());
    EXPECT_FALSE(other->CurrentDriver.alive());
}

TEST_F(SeatedDriver, AKilledDriverSlumpsStopsTheCarAndFallsOutDeadAtTheDeadExit) {
    // Taken before Die, because the driver's own reference to the status object is gone
    // afterwards.
    engine::Ref<Game::DriverStatus> status = driver->DriverStatus;
    status->Die();
    EXPECT_TRUE(status->Dead) << "a forced kill marks the driver dead";
    EXPECT_TRUE(driver->DriverDead);
    EXPECT_FALSE(driver->driverStatusGO.alive()) << "the dead status went back to its pool";
    EXPECT_TRUE(driver->HaveDriver()) << "the slumped model stays in the seat";
    // A dead driver takes the pose of a separate skeleton, so the model moves within the seat but
    // is not removed until he is taken out.
    const engine::Transform& dead = *car->VehicleSpecificPrefab->SkeletonDead;
    EXPECT_TRUE(engine::testkit::nearVec(driver->initedDriverModel->transform().localPosition(), dead.localPosition(), 1e-4f));

    const float standing = policeStanding();
    // The first argument says whether the exit is forced. The NPC exists when the call returns,
    // but its place is checked one frame later.
    driver->InitOutOfVehicle(false, player, false);
    ASSERT_NE(driver->InitedStatusNPC(), nullptr);
    engine::Ref<Game::HumanoidStatusNPC> npc(driver->InitedStatusNPC());
    frame();
    EXPECT_TRUE(engine::testkit::nearVec(npc->transform().position(), enterPoint(4), 1e-3f));
    // No exit after 1.6 seconds and exactly one after 1.9 brackets the time that the dead driver
    // needs to fall out.
    run(1.6f);
    EXPECT_EQ(exits, 0);
    run(0.3f);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(npc->currentRagdoll.alive()) << "he falls as a ragdoll that cannot get up";
    EXPECT_FLOAT_EQ(policeStanding(), standing) << "an unforced exit books no crime";
    EXPECT_FALSE(driver->gameObject().activeSelf()) << "the dummy is back in its pool";
}

TEST_F(SeatedDriver, TakingTheCarByForceThrowsTheDriverOutWithHisHealthAndBooksACrime) {
    // The assertion below asks only for less than full health, so the test does not depend on how
    // much of the 30 points armour or difficulty lets through.
    driver->DriverStatus->OnHit(Game::DamageType::Bullet, nullptr, 30.0f, Vec3::zero(), Vec3::up(), 0.0f);
    const float health = driver->DriverStatus->Health.Current;
    ASSERT_LT(health, 100.0f);
    // Read after the hit, so that only the exit itself can account for the drop measured at the
    // end.
    const float standing = policeStanding();

    driver->InitOutOfVehicle(true, player, false);
    Game::HumanoidStatusNPC* npc = driver->InitedStatusNPC();
    ASSERT_NE(npc, nullptr) << "the NPC exists as soon as the call returns";
    engine::Ref<Game::HumanoidStatusNPC> npcRef(npc);
    EXPECT_FLOAT_EQ(npc->Health.Current, health);
    // While he climbs out the NPC is kinematic and a child of the car, so physics cannot push him
    // off the car. Both are undone when the exit is over.
    EXPECT_TRUE(npc->gameObject().get<engine::Rigidbody>()->isKinematic());
    EXPECT_EQ(npc->transform().parent(), &car->transform());

    // Both calls come while the first exit is still running. They must not make a second NPC or
    // cut the exit short, hence the same pointer and the single exit counted later.
    driver->InitOutOfVehicle(true, player, false);
    driver->DropRagdoll(player, Vec3::up(), true, false, 0.0f);
    EXPECT_EQ(driver->InitedStatusNPC(), npc) << "a second exit does nothing";

    frame();
    EXPECT_TRUE(engine::testkit::nearVec(npc->transform().position(), enterPoint(2), 1e-3f));
    EXPECT_FALSE(driver->HaveDriver()) << "the seated model went back when the NPC stood in for it";
    // 2.8 seconds without an exit and one by 3.2 brackets the forced get-out time, which is longer
    // than the dead driver's.
    run(2.8f);
    EXPECT_EQ(exits, 0) << "the forced exit takes the car's forced get-out time";
    run(0.4f);
    EXPECT_EQ(exits, 1);
    ASSERT_TRUE(npcRef.alive());
    EXPECT_FALSE(npcRef->gameObject().get<engine::Rigidbody>()->isKinematic());
    EXPECT_EQ(npcRef->transform().parent(), nullptr);
    EXPECT_LT(policeStanding(), standing) << "the hero's forced exit is a crime";
    EXPECT_FALSE(car->DummyDriver.alive());
}

TEST_F(SeatedDriver, ADroppedDriverBecomesARagdollAndTheSeatEmpties) {
    // No frame runs before the checks: the seat is free and the dummy switched off as soon as the
    // call returns, without any get-out time.
    driver->DropRagdoll(nullptr, Vec3::up(), true, false, 0.0f);
    EXPECT_FALSE(driver->gameObject().activeSelf());
    EXPECT_FALSE(car->DummyDriver.alive());
    EXPECT_FALSE(car->CurrentDriver.alive());
}

}  // namespace
