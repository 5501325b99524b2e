// A vehicle's damage: smoke by health, burning at critical damage, repair,
// and the death that kills the driver, leaves a wreck, sets off the blast and
// gives the vehicle back to its pool.
#include <gtest/gtest.h>

#include "city/DriverStatus.hpp"
#include "engine/animation/Animator.hpp"
#include "city/FactionsManager.hpp"
#include "city/RelationManager.hpp"
#include "engine/io/Resources.hpp"
#include "player/body/Player.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/tests/VehicleFixture.hpp"

namespace {

using namespace vehicletest;
using Smoke = Game::VehicleStatus::SmokeState;

class VehicleStatusTest : public VehicleTest {
protected:
    Game::VehicleStatus& statusOf(Game::DrivableCar& car) { return *car.GetVehicleStatus(); }
    // A bullet hit at the middle of the body. `owner` is the one who attacks; null means that
    // nobody is to blame for the damage.
    void hit(Game::VehicleStatus& s, float damage, Game::HitEntity* owner = nullptr) {
        s.OnHit(Game::DamageType::Bullet, owner, damage, s.transform().position(), Vec3::up(), 0.0f);
    }
};

TEST_F(VehicleStatusTest, HealthRoundedToATenthPicksTheSmokeAndATooSmallRestKeepsIt) {
    struct Row {
        float health;
        Smoke expected;
        int smokeIndex;  // -1: no smoke object
    };
    // From full health each row sets the health, then asks once.
    const Row rows[] = {
        {76.0f, Smoke::None, -1},    {75.0f, Smoke::None, -1},  // 0.75 rounds to 0.8
        {74.0f, Smoke::Low, 0},      {56.0f, Smoke::Low, 0},    {54.0f, Smoke::Medium, 1},  // 0.5 is not above 0.5
        {26.0f, Smoke::Medium, 1},   {25.0f, Smoke::Critical, 2},  // 0.25 rounds to 0.2
        {4.0f, Smoke::Critical, 2},  // 0.0: stays as it was
    };
    // One car goes through all rows, so its smoke state carries over from row to row. The last row
    // depends on that: it expects Critical because the row before left it there.
    Game::DrivableCar& car = spawn();
    Game::VehicleStatus& s = statusOf(car);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.health);
        // Sets the health directly instead of going through OnHit, so each row tests the choice of
        // smoke alone.
        s.Health.Set(r.health);
        s.UpdateSmokeState();
        EXPECT_EQ(s.currentSmokeState, r.expected);
        if (r.smokeIndex < 0) {
            EXPECT_EQ(s.currentSmoke.get(), nullptr);
        } else {
            ASSERT_NE(s.currentSmoke.get(), nullptr);
            // The smoke is a pooled copy, so it is identified by the template it was taken from
            // and not by its own address.
            EXPECT_EQ(PoolManager::Instance().PrefabOf(*s.currentSmoke.get()), smokes[r.smokeIndex]);
            // Being a child of the smoke point makes the smoke follow the car.
            EXPECT_EQ(s.currentSmoke->transform().parent(), &s.SmokePoint->transform());
            EXPECT_TRUE(s.currentSmoke->get<engine::ParticleSystem>()->isPlaying());
        }
    }
    // From full health a single hit to 4 % smokes not at all.
    Game::DrivableCar& other = spawn({10.0f, 0.0f, 0.0f});
    // 4 of 100 is 0.04, which rounds to 0.0 and keeps the present state. Here that state is None,
    // where the last row above had Critical, and without the critical state no fire starts either.
    hit(statusOf(other), 96.0f);
    EXPECT_EQ(statusOf(other).currentSmokeState, Smoke::None);
    EXPECT_FALSE(statusOf(other).burned);
}

TEST_F(VehicleStatusTest, CriticalDamageSetsTheCarOnFireOnceUntilRepairedAndStopsItsEngine) {
    Game::DrivableCar& car = spawn();
    Game::Player& hero = object("Hero").addComponent<Game::Player>();
    // Driving gives the car its controller, whose engine flag the test watches.
    car.Drive(hero);
    Game::VehicleController* logic = car.Controller();
    ASSERT_NE(logic, nullptr);
    Game::VehicleStatus& s = statusOf(car);
    hit(s, 70.0f);  // 30 left: 0.3, medium smoke
    EXPECT_FALSE(s.burned);
    hit(s, 6.0f);  // 24 left: 0.2, critical
    EXPECT_TRUE(s.burned);
    EXPECT_FALSE(logic->engineEnabled);
    EXPECT_FLOAT_EQ(s.Health.Current, 14.0f) << "the fire's first 10 at once";
    // A second fire would take another 10 at once and show up in the next check.
    s.IgniteCar();  // a second fire does not start
    // Just over one second covers one more step of the fire: 14 - 10 = 4. The following step, at
    // two seconds, would kill the car.
    run(1.05f);
    EXPECT_FLOAT_EQ(s.Health.Current, 4.0f) << "10 a second";

    // 4 + 60 = 64, which rounds to 0.6. That is above 0.5, so the smoke drops back to Low.
    s.Repair(60.0f);
    EXPECT_FALSE(s.burned);
    EXPECT_TRUE(logic->engineEnabled);
    EXPECT_EQ(s.currentSmokeState, Smoke::Low);
    // Two seconds, in which a fire still burning would have taken about 20.
    frames(100);
    EXPECT_FLOAT_EQ(s.Health.Current, 64.0f) << "no more burning";
}

TEST_F(VehicleStatusTest, DeathKillsTheDriverLeavesAWreckHurtsWhatIsNearAndReturnsTheCar) {
    Game::DrivableCar& car = spawn();
    // Stands 6 m off, inside the blast's range of 10 m.
    Game::DrivableCar& neighbour = spawn({6.0f, 0.0f, 0.0f});
    GameObject& seat = object("Seat");
    // The driver sits on a separate object, not under the car. CurrentDriver alone ties him to it,
    // so the damage he takes must come through that reference.
    Game::DriverStatus& driver = seat.addComponent<Game::DriverStatus>();
    driver.Init(object("NpcBody"), false);
    driver.Health.Setup(100.0f, 100.0f);
    float driverHit = 0.0f;
    // The listener adds to a local by reference, so it is valid only while this test's scope
    // lasts.
    driver.DamageEvent.add([&driverHit](float damage, Game::HitEntity*) { driverHit += damage; });
    car.CurrentDriver = engine::Ref<Game::DriverStatus>(&driver);
    // Copied before the hit, because the car has left the scene by the time the wreck is compared
    // with it.
    const Vec3 where = car.transform().position();

    hit(statusOf(car), 200.0f);
    EXPECT_GT(driverHit, 0.0f) << "the driver is killed with the car";
    // The status can still be read after the death: the pool switches the car off but does not
    // destroy it.
    Game::VehicleStatus& s = statusOf(car);
    ASSERT_NE(s.destroyedObject.get(), nullptr);
    EXPECT_EQ(PoolManager::Instance().PrefabOf(*s.destroyedObject.get()), wreckTemplate);
    EXPECT_LT(engine::distance(s.destroyedObject->transform().position(), where), 0.5f);
    // Checks only that damage arrived, not how much, so the test does not depend on how the blast
    // weakens with distance.
    EXPECT_LT(statusOf(neighbour).Health.Current, 100.0f) << "the blast reached the car 6 m away";
    EXPECT_FALSE(car.gameObject().activeSelf()) << "back in its pool";

    run(5.1f);
    // The status keeps its reference to the wreck, which is inactive in its pool rather than gone.
    EXPECT_FALSE(s.destroyedObject->activeSelf()) << "the wreck goes after ReplacementDestroyTime";
    // Taken again, the car is whole.
    EXPECT_FALSE(statusOf(car).Dead);
    // Read while the car still lies in its pool, so the reset has been done on the way in and not
    // left to the next spawn.
    EXPECT_FLOAT_EQ(statusOf(car).Health.Current, 100.0f);
    EXPECT_EQ(statusOf(car).currentSmokeState, Smoke::None);
}

TEST_F(VehicleStatusTest, WithoutAWreckTemplateTheCarDiesButStaysWhereItIs) {
    // Has to happen before spawn(), so that the pooled copy is made without a wreck. The `true`
    // includes inactive objects, which the template is.
    carTemplate().getInChildren<Game::VehicleStatus>(true)->DestroyReplace = {};
    Game::DrivableCar& car = spawn();
    hit(statusOf(car), 200.0f);
    EXPECT_TRUE(statusOf(car).Dead);
    EXPECT_EQ(statusOf(car).destroyedObject.get(), nullptr);
    EXPECT_TRUE(car.gameObject().activeSelf());
}

TEST_F(VehicleStatusTest, DestroyedWithTheHeroInsideThrowsHimOutDeadToTheLeft) {
    // Called for its side effect: modelTemplate is null until the templates are built.
    carTemplate();
    // A model with a door animator, whose get-out would wait for the door.
    Game::CarSpecific& model = *modelTemplate->get<Game::CarSpecific>();
    model.CarAnimator = Ref<engine::Animator>(&modelTemplate->createChild("Doors").addComponent<engine::Animator>());
    Game::DrivableCar& car = spawn();
    Game::Player& hero = object("Hero").addComponent<Game::Player>();
    car.Drive(hero);
    // The hero is seated by hand, so the later check for a null parent shows that the death took
    // him off the car.
    hero.transform().setParent(&car.transform(), false);
    // Kept now because car.Controller() is null after the death, and the released logic is
    // inspected through this pointer.
    Game::VehicleController* logic = car.Controller();
    hit(statusOf(car), 200.0f);
    EXPECT_EQ(hero.transform().parent(), nullptr);
    EXPECT_TRUE(hero.Dead);
    // The car was spawned unrotated, so its left is -x.
    EXPECT_NEAR(hero.transform().position().x, car.transform().position().x - 1.0f, 1e-3f);
    EXPECT_EQ(car.Controller(), nullptr);
    EXPECT_FALSE(logic->IsInitialized);
    EXPECT_FALSE(logic->gameObject().activeInHierarchy()) << "the driving logic went back at once";
}

TEST_F(VehicleStatusTest, ThePlayersHitOnADrivenTrafficCarIsAnAttackOnItsDriverButNotOnHisOwnCar) {
    Game::Player& hero = object("Hero").addComponent<Game::Player>();
    hero.Faction = Game::Faction::Player;
    GameObject& managers = object("Managers");
    Game::PlayerInteractionsManager& side = managers.addComponent<Game::PlayerInteractionsManager>();
    Game::FactionsManager& factions = managers.addComponent<Game::FactionsManager>();
    // The shipped relation tables: citizens are the police's friends.
    Game::RelationManager* tables = engine.resources().load<Game::RelationManager>("RelationManager");
    ASSERT_NE(tables, nullptr);
    factions.m_RelationManager = engine::Ref<Game::RelationManager>(tables);
    struct Row {
        const char* what;
        bool playersOwn;
        bool attack;
    };
    // Both rows share the managers and so one victims list. A new driver for each row keeps the
    // first row's entry from being mistaken for the second's.
    for (const Row r : {Row{"a traffic car", false, true}, Row{"the player's car", true, false}}) {
        SCOPED_TRACE(r.what);
        Game::DrivableCar& car = spawn();
        Game::DriverStatus& driver = object("Seat").addComponent<Game::DriverStatus>();
        driver.Init(object("Citizen"), false);
        driver.Faction = Game::Faction::Civilian;
        car.CurrentDriver = engine::Ref<Game::DriverStatus>(&driver);
        // The car counts as the player's own through two settings together: it is the last vehicle
        // he drove, and he is in a vehicle now.
        side.LastDrivableVehicle = engine::Ref<Game::DrivableVehicle>(r.playersOwn ? &car : nullptr);
        side.inVehicle = r.playersOwn;
        // 5 of 100 damage leaves the car alive and without smoke, so nothing but the attack is
        // tested.
        hit(statusOf(car), 5.0f, &hero);
        const bool booked = std::find(factions.victimsList.begin(), factions.victimsList.end(),
                                      engine::Ref<Game::HitEntity>(&driver)) != factions.victimsList.end();
        EXPECT_EQ(booked, r.attack);
    }
}

}  // namespace
