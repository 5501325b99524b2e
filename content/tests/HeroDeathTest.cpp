// The hero's death and resurrection as the scene runs them: the order of the
// announcements, where and how he is resurrected, what the death costs, how
// it is reported to quests, and that one death stays one death.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "city/FactionsManager.hpp"
#include "city/ragdoll/RagdollWakeUper.hpp"
#include "city/traffic/TrafficManager.hpp"
#include "content/tests/HeroFixture.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "engine/ui/Button.hpp"
#include "foundation/sectors/SectorManager.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/rope/Rope.hpp"
#include "player/sensors/DontGoThroughThings.hpp"
#include "player/sensors/SurfaceSensor.hpp"
#include "quests/Achievement.hpp"
#include "quests/DethType.hpp"
#include "quests/GameEventManager.hpp"
#include "ui/minimap/MiniMap.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/Transformer.hpp"
#include "world/LocationsManager.hpp"

using engine::Vec3;
using Game::DamageType;
using Game::DethType;

namespace {

// The death reports the game event hub forwards, stamped with the game time.
class DeathWatcher : public Game::Achievement {
public:
    std::vector<DethType> kinds;
    std::vector<std::string>* order = nullptr;
    void PlayerDeadEvent(DethType type) override {
        kinds.push_back(type);
        if (order) order->push_back("reported");
    }
};

class HeroDeath : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        engine::GameObject& hubObject = object("Hub");
        hub = &hubObject.addComponent<Game::GameEventManager>();
        watcher = &hubObject.addComponent<DeathWatcher>();
        watcher->order = &order;
        hub->activeAchievements.emplace_back(watcher);
        object("Counters").addComponent<Game::PlayerInfoManager>();
        factions = &object("Factions").addComponent<Game::FactionsManager>();

        spawn(Vec3{0.0f, 0.0f, 0.0f});
        run(0.3f);
        dieManager = Game::PlayerDieManager::Instance();
        ASSERT_NE(dieManager, nullptr);
        dieManager->DeadMessage = "WASTED";
        dieManager->HospitalRessurectPoint = point("Hospital", {20.0f, 0.0f, 0.0f});
        dieManager->PoliceRessurectPoint = point("Police", {-20.0f, 0.0f, 0.0f});
        dieManager->Ports = {point("PortFar", {0.0f, 0.0f, 40.0f}), point("PortNear", {0.0f, 0.0f, -30.0f})};
        dieManager->PlayerDiedEvent.add([this](float) { order.push_back("died"); });
        dieManager->PlayerResurrectEvent.add([this](float) {
            order.push_back(player->Dead ? "resurrected-dead" : "resurrected");
            resurrectedAt = player->transform().position();
        });
        player->DiedEvent.add([this] { order.push_back("core-died"); });
    }

    engine::Ref<engine::GameObject> point(std::string name, Vec3 at) {
        engine::GameObject& o = object(std::move(name));
        o.transform().setPosition(at);
        return engine::Ref<engine::GameObject>(&o);
    }

    Game::HitEntity& shooter(Game::Faction faction) {
        Game::HitEntity& e = object("Shooter").addComponent<Game::HitEntity>();
        e.Faction = faction;
        e.Health.Setup(100.0f, 100.0f);
        return e;
    }

    void kill(DamageType type, Game::HitEntity* owner = nullptr) {
        player->OnHit(type, owner, 100000.0f, player->transform().position(), Vec3::up(), 0.0f);
    }

    Game::GameEventManager* hub = nullptr;
    DeathWatcher* watcher = nullptr;
    Game::FactionsManager* factions = nullptr;
    Game::PlayerDieManager* dieManager = nullptr;
    std::vector<std::string> order;
    Vec3 resurrectedAt;
};

TEST_F(HeroDeath, PoliceGunfireResurrectsAtThePoliceForFreeWhenHeCanPayHalfAndReportsItAfterTheSequence) {
    Game::PlayerInfoManager::SetMoney(10000);
    factions->ChangePlayerRelations(Game::Faction::Police, Game::Relations::Hostile);
    Game::HitEntity& cop = shooter(Game::Faction::Police);

    kill(DamageType::Bullet, &cop);
    EXPECT_TRUE(player->Dead);
    EXPECT_TRUE(dieManager->deadEventTriggered);
    EXPECT_EQ(order, (std::vector<std::string>{"died"})) << "the core death is never announced for the hero";
    EXPECT_EQ(factions->GetPlayerRelations(Game::Faction::Police), Game::Relations::Neutral);

    run(1.0f);  // the screen fades to black in ten frames, then he stands again
    ASSERT_EQ(order, (std::vector<std::string>{"died", "resurrected"}));
    EXPECT_FALSE(player->Dead);
    EXPECT_FLOAT_EQ(player->Health.Current, player->Health.Max);
    EXPECT_TRUE(engine::testkit::nearVec(resurrectedAt, {-20.0f, 0.0f, 0.0f}, 1e-3f));
    EXPECT_TRUE(watcher->kinds.empty());

    run(8.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"died", "resurrected", "reported"}));
    EXPECT_EQ(watcher->kinds, (std::vector<DethType>{DethType::Shooting}));
    EXPECT_FALSE(dieManager->deadEventTriggered);
    EXPECT_EQ(Game::PlayerInfoManager::Money(), 10000) << "money above half the police fee pays nothing";
}

TEST_F(HeroDeath, DrowningGoesToTheNearestPortAndAPoorHeroPaysWhatHeHas) {
    Game::PlayerInfoManager::SetMoney(100);
    player->transform().setPosition({0.0f, 0.0f, -10.0f});
    kill(DamageType::Water);
    run(9.0f);
    EXPECT_TRUE(engine::testkit::nearVec(resurrectedAt, {0.0f, 0.0f, -30.0f}, 1e-3f));
    EXPECT_EQ(Game::PlayerInfoManager::Money(), 0) << "the hospital fee of 500 takes all of 100";
    EXPECT_EQ(watcher->kinds, (std::vector<DethType>{DethType::Drowing}));
}

TEST_F(HeroDeath, PortsAtEqualDistanceGoToTheFirstListed) {
    dieManager->Ports = {point("PortA", {10.0f, 0.0f, 0.0f}), point("PortB", {-10.0f, 0.0f, 0.0f})};
    kill(DamageType::Water);
    run(1.0f);
    EXPECT_TRUE(engine::testkit::nearVec(resurrectedAt, {10.0f, 0.0f, 0.0f}, 1e-3f));
}

struct KindCase {
    DamageType damage;
    DethType reported;
};

class HeroDeathKinds : public HeroDeath, public ::testing::WithParamInterface<KindCase> {};

TEST_P(HeroDeathKinds, TheLastDamageNamesTheKindOfDeath) {
    Game::PlayerInfoManager::SetMoney(100000);
    kill(GetParam().damage);
    run(9.0f);
    EXPECT_EQ(watcher->kinds, (std::vector<DethType>{GetParam().reported}));
    EXPECT_TRUE(engine::testkit::nearVec(
        resurrectedAt, GetParam().damage == DamageType::Water ? Vec3{0.0f, 0.0f, -30.0f} : Vec3{20.0f, 0.0f, 0.0f},
        1e-3f));
}

INSTANTIATE_TEST_SUITE_P(Damage, HeroDeathKinds,
                         ::testing::Values(KindCase{DamageType::Water, DethType::Drowing},
                                           KindCase{DamageType::Explosion, DethType::Explosion},
                                           KindCase{DamageType::Collision, DethType::Falling},
                                           KindCase{DamageType::Bullet, DethType::Shooting},
                                           KindCase{DamageType::Energy, DethType::None},
                                           KindCase{DamageType::Instant, DethType::None}));

TEST_F(HeroDeath, DyingTwiceInOneFrameIsOneDeath) {
    kill(DamageType::Bullet);
    kill(DamageType::Explosion);
    player->OnDie();
    run(9.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"died", "resurrected", "reported"}));
    EXPECT_EQ(watcher->kinds.size(), 1u);
}

TEST_F(HeroDeath, ASecondDeathWhileTheSequenceRunsStartsNothingNew) {
    kill(DamageType::Bullet);
    run(0.5f);  // resurrected while the screen is black
    ASSERT_FALSE(player->Dead);
    kill(DamageType::Bullet);
    EXPECT_TRUE(player->Dead);
    run(9.0f);
    EXPECT_EQ(std::count(order.begin(), order.end(), "died"), 1);
    EXPECT_EQ(std::count(order.begin(), order.end(), "resurrected"), 1);
    EXPECT_EQ(watcher->kinds.size(), 1u);
}

TEST_F(HeroDeath, AMissingPointFallsBackToTheHospitalWithTheError) {
    dieManager->PoliceRessurectPoint = engine::Ref<engine::GameObject>();
    Game::HitEntity& cop = shooter(Game::Faction::Police);
    kill(DamageType::Bullet, &cop);
    run(1.0f);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Variable RessurectTransform is not assigned."));
    EXPECT_TRUE(engine::testkit::nearVec(resurrectedAt, {20.0f, 0.0f, 0.0f}, 1e-3f));
}

TEST_F(HeroDeath, TheSectorsAroundAreRefreshedAfterTheDeath) {
    engine::GameObject& gridObject = object("Sectors");
    gridObject.setActive(false);
    Game::GlobalComponent::SectorManager& grid = gridObject.addComponent<Game::GlobalComponent::SectorManager>();
    grid.dynamicWorldCenter = engine::Ref<engine::Transform>(&player->transform());
    std::vector<int> deactivated;
    grid.AddOnDeactivateListener(
        [&](std::span<const int> sectors) { deactivated.insert(deactivated.end(), sectors.begin(), sectors.end()); });
    gridObject.setActive(true);
    run(2.5f);  // the grid settles around the standing hero
    ASSERT_FALSE(grid.ActiveSectors().empty());
    const std::vector<int> active(grid.ActiveSectors().begin(), grid.ActiveSectors().end());
    ASSERT_TRUE(deactivated.empty());

    kill(DamageType::Bullet);
    run(4.5f);
    EXPECT_FALSE(deactivated.empty()) << "every active sector is announced inactive once after the death";
    for (int sector : active) EXPECT_NE(std::find(deactivated.begin(), deactivated.end(), sector), deactivated.end());
}

TEST_F(HeroDeath, DeathInAVehicleIsOneCarAccidentAndThrowsTheBodyOut) {
    engine::GameObject& car = object("Car");
    car.transform().setPosition({5.0f, 0.0f, 0.0f});
    Game::DrivableVehicle& vehicle = car.addComponent<Game::DrivableVehicle>();
    vehicle.ExitAnimation = false;
    Game::PlayerInteractionsManager* interactions = Game::PlayerInteractionsManager::Instance();
    ASSERT_NE(interactions, nullptr);
    interactions->LastDrivableVehicle = engine::Ref<Game::DrivableVehicle>(&vehicle);
    interactions->inVehicle = true;
    interactions->sitInVehicle = true;
    player->GetInOutVehicle(true, false, vehicle, false);
    ASSERT_FALSE(player->enabled());

    kill(DamageType::Explosion);
    kill(DamageType::Bullet);
    EXPECT_FALSE(interactions->inVehicle);
    run(9.0f);
    EXPECT_EQ(watcher->kinds, (std::vector<DethType>{DethType::CarAccident}));
    EXPECT_EQ(std::count(order.begin(), order.end(), "died"), 1);
    EXPECT_FALSE(dieManager->dieInCar);
    EXPECT_TRUE(player->enabled());
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_FALSE(player->Dead);
}

TEST_F(HeroDeath, TheSequenceHidesTheVehicleButtonsAndLeavesAnInterior) {
    Game::PlayerInteractionsManager* interactions = Game::PlayerInteractionsManager::Instance();
    ASSERT_NE(interactions, nullptr);
    engine::GameObject& getIn = object("GetIn");
    engine::GameObject& getOut = object("GetOut");
    interactions->GetInVehicleButton = engine::Ref<engine::Button>(&getIn.addComponent<engine::Button>());
    interactions->GetOutVehicleButton = engine::Ref<engine::Button>(&getOut.addComponent<engine::Button>());
    Game::LocationsManager& locations = object("Locations").addComponent<Game::LocationsManager>();
    engine::GameObject& hud = object("MainHud");
    hud.setActive(false);
    locations.uiMain = engine::Ref<engine::GameObject>(&hud);
    locations.playerIsInLocation = true;
    Game::TrafficManager& traffic = object("Traffic").addComponent<Game::TrafficManager>();
    traffic.EnableTrafficSpawn(false);

    kill(DamageType::Bullet);
    EXPECT_FALSE(getIn.activeSelf());
    EXPECT_FALSE(getOut.activeSelf()) << "both buttons go at once, without the delayed switch";
    EXPECT_TRUE(locations.playerIsInLocation) << "the interior is left only once the screen is black";
    run(1.0f);
    EXPECT_FALSE(locations.playerIsInLocation);
    EXPECT_TRUE(hud.activeSelf());
    EXPECT_TRUE(traffic.trafficSpawnEnabled);
}

TEST_F(HeroDeath, AResurrectionPutsHimBackOnTheMapWithFreshSensesAndATransformerClockFromNow) {
    Game::MiniMap& map = object("MiniMap").addComponent<Game::MiniMap>();
    Game::TrafficManager& traffic = object("Traffic").addComponent<Game::TrafficManager>();
    run(2.0f);
    const float killedAt = engine.time().now();
    ASSERT_GT(killedAt, 1.0f);
    Game::SurfaceSensor* sensor = driver->SurfaceSensor.get();
    ASSERT_NE(sensor, nullptr);
    // A water trigger left behind while he was carried away.
    sensor->waterTriggersCount = 2;

    kill(DamageType::Bullet);
    run(1.0f);
    ASSERT_FALSE(player->Dead);
    EXPECT_EQ(map.Target.get(), body);
    EXPECT_GE(traffic.lastTransformerSpawnTime, killedAt);
    EXPECT_EQ(sensor->waterTriggersCount, 0);
    EXPECT_FLOAT_EQ(sensor->CurrWaterSurfaceHeight(), Game::WaterSensor::defaultSurfaceHeight);
}

TEST_F(HeroDeath, TheResurrectionPointIsNotTakenForAPassThroughAWall) {
    // A wall between where he dies and the hospital; the anti-tunnelling
    // would stop a body that crossed it in one step.
    engine::GameObject& wall = object("Wall");
    wall.setLayer(engine.settings().layerFromName("SimpleStaticObject"));
    wall.transform().setPosition({10.0f, 1.0f, 0.0f});
    wall.addComponent<engine::BoxCollider>().setSize({0.5f, 4.0f, 10.0f});
    // The hero's own guard, which his template gives him.
    Game::DontGoThroughThings* guard = player->dontGoThroughThings.get();
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard, body->get<Game::DontGoThroughThings>());
    EXPECT_TRUE(guard->enabled());
    EXPECT_TRUE(guard->layerMask.contains(wall.layer()));
    run(0.2f);

    kill(DamageType::Bullet);
    run(1.5f);
    ASSERT_FALSE(player->Dead);
    EXPECT_NEAR(player->transform().position().x, 20.0f, 0.1f) << "he stays at the hospital beyond the wall";
}

TEST_F(HeroDeath, DeathShutsATransformerDownAndTheResurrectionBringsItBackAsTheRobot) {
    engine::GameObject& robot = object("RobotModel");
    engine::GameObject& car = object("CarModel");
    Game::Transformer& transformer = body->addComponent<Game::Transformer>();
    transformer.robotModel = engine::Ref<engine::GameObject>(&robot);
    transformer.transformationModel = engine::Ref<engine::GameObject>(&car);
    transformer.Init(Game::TransformerForm::Robot);
    player->IsTransformer = true;
    player->Transformer = engine::Ref<Game::Transformer>(&transformer);
    transformer.currentForm = Game::TransformerForm::Car;
    transformer.transformating = true;
    car.setActive(true);

    kill(DamageType::Bullet);
    EXPECT_FALSE(transformer.inited) << "shut down at the death";
    EXPECT_FALSE(transformer.transformating);
    EXPECT_FALSE(car.activeSelf());

    robot.setActive(false);
    run(1.0f);
    ASSERT_FALSE(player->Dead);
    EXPECT_TRUE(transformer.inited);
    EXPECT_EQ(transformer.currentForm, Game::TransformerForm::Robot);
    EXPECT_TRUE(robot.activeSelf());
    EXPECT_FALSE(car.activeSelf());
}

TEST_F(HeroDeath, TheResurrectionPutsTheRopeAwayAndEndsAClimb) {
    Game::Rope& rope = object("Rope").addComponent<Game::Rope>();
    rope.state = Game::Rope::State::decreasing;
    driver->rope = engine::Ref<Game::Rope>(&rope);
    run(0.1f);

    // He dies half-way over an obstacle.
    driver->ClimbStart();
    kill(DamageType::Bullet);
    run(1.0f);
    ASSERT_FALSE(player->Dead);
    EXPECT_EQ(rope.state, Game::Rope::State::disabled);
    EXPECT_FALSE(driver->startClimbEvent) << "the climb is over";
    EXPECT_FALSE(driver->IsWallClimbing());
    EXPECT_TRUE(player->MainCollider->enabled());
}

TEST_F(HeroDeath, KnockedDownAndKilledHeIsResurrectedStanding) {
    player->ReplaceOnRagdoll(true, false);
    ASSERT_NE(player->CurrentWakeUper(), nullptr);
    kill(DamageType::Bullet);
    EXPECT_TRUE(player->Dead);
    EXPECT_EQ(player->CurrentWakeUper(), nullptr) << "the lying ragdoll's wake-up ended";
    run(1.0f);
    ASSERT_FALSE(player->Dead);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_FALSE(player->currentRagdoll.alive());
    run(5.0f);
    EXPECT_TRUE(body->activeSelf()) << "no late get-up takes him over";
}

}  // namespace
