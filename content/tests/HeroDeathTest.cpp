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
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelAnimator.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/sectors/SectorManager.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/rope/Rope.hpp"
#include "player/sensors/DontGoThroughThings.hpp"
#include "player/sensors/SurfaceSensor.hpp"
#include "quests/Achievement.hpp"
#include "quests/DethType.hpp"
#include "quests/GameEventManager.hpp"
#include "services/ads/AdsManager.hpp"
#include "services/tests/ScriptedAdsCore.hpp"
#include "ui/MenuPanelManager.hpp"
#include "ui/localization/LocalizationManager.hpp"
#include "ui/log/InGameLogManager.hpp"
#include "ui/minimap/MiniMap.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/Transformer.hpp"
#include "world/locations/LocationsManager.hpp"

using engine::Vec3;
using Game::DamageType;
using Game::DethType;

namespace {

// The death reports the game event hub forwards, stamped with the game time.
class DeathWatcher : public Game::Achievement {
public:
    // One entry is appended for each report, so a death that is reported twice shows up as a
    // second element even when both reports name the same kind.
    std::vector<DethType> kinds;
    // Points at the fixture's list, so that the report can be placed among the death and
    // resurrection announcements. While it is null, only the kinds are recorded.
    std::vector<std::string>* order = nullptr;
    void PlayerDeadEvent(DethType type) override {
        kinds.push_back(type);
        if (order) order->push_back("reported");
    }
};

// An ad back-end that notes what the death message shows whenever an
// interstitial is put up.
class NotingAds : public services_test::ScriptedAdsCore {
public:
    // Not owned. It stays null until a test points it at the label of its death screen, and must
    // not outlive that label.
    const engine::Text* message = nullptr;
    std::vector<std::string> shownOver;
    void ShowForceAds() override {
        // The text is copied before the scripted back-end runs, because the label goes on
        // changing: the message is erased again after the ad.
        shownOver.push_back(message ? message->text : "(no message)");
        ScriptedAdsCore::ShowForceAds();
    }
};

// Four sources write into one list: the die manager's death and resurrection events, the core's
// own death event and the quest report. Tests compare the whole list, so a missing, repeated or
// misplaced announcement fails, and so does one nobody expected.
class HeroDeath : public herotest::HeroTest {
protected:
    // The hub, the counters and the factions are created before the hero is spawned, so anything
    // that looks them up while he starts can find them.
    void SetUp() override {
        HeroTest::SetUp();
        engine::GameObject& hubObject = object("Hub");
        hub = &hubObject.addComponent<Game::GameEventManager>();
        watcher = &hubObject.addComponent<DeathWatcher>();
        watcher->order = &order;
        // The watcher is put straight into the hub's active list, which is where it receives the
        // forwarded death reports from.
        hub->activeAchievements.emplace_back(watcher);
        object("Counters").addComponent<Game::PlayerInfoManager>();
        factions = &object("Factions").addComponent<Game::FactionsManager>();

        spawn(Vec3{0.0f, 0.0f, 0.0f});
        run(0.3f);
        dieManager = Game::PlayerDieManager::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // dieManager without checking it again.
        ASSERT_NE(dieManager, nullptr);
        dieManager->DeadMessage = "WASTED";
        // The points lie in four different directions from the hero, so the position of the
        // resurrection alone tells which one was chosen. The farther port is listed first, 40 away
        // from the origin against 30, so taking the first entry cannot pass for taking the
        // nearest.
        dieManager->HospitalRessurectPoint = point("Hospital", {20.0f, 0.0f, 0.0f});
        dieManager->PoliceRessurectPoint = point("Police", {-20.0f, 0.0f, 0.0f});
        dieManager->Ports = {point("PortFar", {0.0f, 0.0f, 40.0f}), point("PortNear", {0.0f, 0.0f, -30.0f})};
        dieManager->PlayerDiedEvent.add([this](float) { order.push_back("died"); });
        // The listener looks at the Dead flag at the moment of the announcement. If he were still
        // dead, the list would hold "resurrected-dead" and no comparison would match. The position
        // is taken here as well, before later frames can move him.
        dieManager->PlayerResurrectEvent.add([this](float) {
            order.push_back(player->Dead ? "resurrected-dead" : "resurrected");
            resurrectedAt = player->transform().position();
        });
        // Listed only so that it would be noticed: no expected order contains "core-died", so the
        // tests that compare the whole list fail if the core announces the hero's death itself.
        player->DiedEvent.add([this] { order.push_back("core-died"); });
    }

    engine::Ref<engine::GameObject> point(std::string name, Vec3 at) {
        engine::GameObject& o = object(std::move(name));
        o.transform().setPosition(at);
        return engine::Ref<engine::GameObject>(&o);
    }

    // Gives the hero's killer a faction, since that is what decides between the police and the
    // hospital. A test that needs a second attacker builds its own object.
    Game::HitEntity& shooter(Game::Faction faction) {
        Game::HitEntity& e = object("Shooter").addComponent<Game::HitEntity>();
        e.Faction = faction;
        e.Health.Setup(100.0f, 100.0f);
        return e;
    }

    // Goes through the ordinary hit path with far more damage than he has health. The death is
    // handled inside this call, so a test can check its immediate effects on the next line, before
    // a frame has run. A null owner stands for damage that nobody dealt.
    void kill(DamageType type, Game::HitEntity* owner = nullptr) {
        player->OnHit(type, owner, 100000.0f, player->transform().position(), Vec3::up(), 0.0f);
    }

    // The on-screen log, its start hidden so that every line stays queued.
    Game::InGameLogManager& eventLog() {
        engine::GameObject& root = scene->createObject("Log", true);
        // The root stays inactive until the sample and the start position are assigned, and is
        // switched on only then, so the log does not start with empty references.
        root.setActive(false);
        engine::GameObject& sample = root.createChild("LineSample", true);
        sample.addComponent<engine::Text>();
        sample.setActive(false);
        engine::GameObject& start = root.createChild("Start", true);
        start.setActive(false);
        Game::InGameLogManager& lines = root.addComponent<Game::InGameLogManager>();
        lines.TextSample = engine::Ref<engine::Text>(sample.get<engine::Text>());
        // The static_cast checks nothing at run time. It holds only as long as the transform of
        // Start really is a RectTransform.
        lines.StartTextPosition =
            engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(&start.transform()));
        root.setActive(true);
        return lines;
    }
    // Returns copies in queue order, so a comparison covers the number of lines and their order as
    // well as the wording.
    static std::vector<std::string> texts(const Game::InGameLogManager& lines) {
        std::vector<std::string> out;
        for (const auto& line : lines.QueuedLines()) out.push_back(line->text);
        return out;
    }

    // The pointers here are plain observers of objects in the scene; the fixture does not delete
    // them.
    Game::GameEventManager* hub = nullptr;
    DeathWatcher* watcher = nullptr;
    Game::FactionsManager* factions = nullptr;
    Game::PlayerDieManager* dieManager = nullptr;
    // Filled by listeners that hold the fixture's address, and by the watcher through its pointer.
    // Tests read it and do not clear it, so it covers everything since SetUp.
    std::vector<std::string> order;
    // Written by the resurrection listener alone, so it means nothing until "resurrected" is in
    // the list.
    Vec3 resurrectedAt;
};

TEST_F(HeroDeath, PoliceGunfireResurrectsAtThePoliceForFreeWhenHeCanPayHalfAndReportsItAfterTheSequence) {
    Game::PlayerInfoManager::SetMoney(10000);
    const Game::InGameLogManager& lines = eventLog();
    // Starts out hostile so that the neutral relation checked after the kill can only come from
    // the death. That reset happens within the hit itself, before the screen has begun to change.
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
    // He already stands again here, but the quests have not been told: the report waits for the
    // end of the sequence, which the longer run below reaches.
    EXPECT_TRUE(watcher->kinds.empty());

    run(8.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"died", "resurrected", "reported"}));
    EXPECT_EQ(watcher->kinds, (std::vector<DethType>{DethType::Shooting}));
    // The flag covers the whole sequence, from the hit until after the report, and not just the
    // time he lies dead. Once it is cleared, a new death can start a new sequence.
    EXPECT_FALSE(dieManager->deadEventTriggered);
    EXPECT_EQ(Game::PlayerInfoManager::Money(), 10000) << "money above half the police fee pays nothing";
    EXPECT_TRUE(texts(lines).empty());
}

TEST_F(HeroDeath, DrowningGoesToTheNearestPortAndAPoorHeroPaysWhatHeHas) {
    Game::PlayerInfoManager::SetMoney(100);
    const Game::InGameLogManager& lines = eventLog();
    // From here the near port is 20 away and the far one 50, so he comes back at z = -30. The far
    // port still stands first in the list.
    player->transform().setPosition({0.0f, 0.0f, -10.0f});
    kill(DamageType::Water);
    run(9.0f);
    EXPECT_TRUE(engine::testkit::nearVec(resurrectedAt, {0.0f, 0.0f, -30.0f}, 1e-3f));
    EXPECT_EQ(Game::PlayerInfoManager::Money(), 0) << "the hospital fee of 500 takes all of 100";
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"-100 money"})) << "the log shows what he lost";
    EXPECT_EQ(watcher->kinds, (std::vector<DethType>{DethType::Drowing}));
}

// The hero dies at the origin, 10 away from both ports. A later port has to be strictly nearer to
// replace an earlier one, so the order of the list settles a tie.
TEST_F(HeroDeath, PortsAtEqualDistanceGoToTheFirstListed) {
    dieManager->Ports = {point("PortA", {10.0f, 0.0f, 0.0f}), point("PortB", {-10.0f, 0.0f, 0.0f})};
    kill(DamageType::Water);
    run(1.0f);
    EXPECT_TRUE(engine::testkit::nearVec(resurrectedAt, {10.0f, 0.0f, 0.0f}, 1e-3f));
}

// One row of the table below: the damage that kills him and the kind of death the quests should be
// told.
struct KindCase {
    DamageType damage;
    DethType reported;
};

// Inherits the complete setup, which runs anew for every row, so no death leaves anything behind
// for the next.
class HeroDeathKinds : public HeroDeath, public ::testing::WithParamInterface<KindCase> {};

// No row has an attacker, so the damage alone decides the place: drowning leads to the nearer port
// at z = -30, everything else to the hospital. The run has to cover the whole sequence because the
// report comes at its end.
TEST_P(HeroDeathKinds, TheLastDamageNamesTheKindOfDeath) {
    Game::PlayerInfoManager::SetMoney(100000);
    kill(GetParam().damage);
    run(9.0f);
    EXPECT_EQ(watcher->kinds, (std::vector<DethType>{GetParam().reported}));
    EXPECT_TRUE(engine::testkit::nearVec(
        resurrectedAt, GetParam().damage == DamageType::Water ? Vec3{0.0f, 0.0f, -30.0f} : Vec3{20.0f, 0.0f, 0.0f},
        1e-3f));
}

// Energy and Instant have no kind of their own, yet such a death is still reported: the test
// expects one entry holding None, not an empty list.
INSTANTIATE_TEST_SUITE_P(Damage, HeroDeathKinds,
                         ::testing::Values(KindCase{DamageType::Water, DethType::Drowing},
                                           KindCase{DamageType::Explosion, DethType::Explosion},
                                           KindCase{DamageType::Collision, DethType::Falling},
                                           KindCase{DamageType::Bullet, DethType::Shooting},
                                           KindCase{DamageType::Energy, DethType::None},
                                           KindCase{DamageType::Instant, DethType::None}));

// Two lethal hits and a direct OnDie arrive before any frame runs, so the repeats must be turned
// away by state that was set during the first call.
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
    // He is alive again, so this hit really kills him, but the first sequence is still typing its
    // message. The counts below show that the second death adds no announcement and no report to
    // the one under way.
    kill(DamageType::Bullet);
    EXPECT_TRUE(player->Dead);
    run(9.0f);
    EXPECT_EQ(std::count(order.begin(), order.end(), "died"), 1);
    EXPECT_EQ(std::count(order.begin(), order.end(), "resurrected"), 1);
    EXPECT_EQ(watcher->kinds.size(), 1u);
}

TEST_F(HeroDeath, AMissingPointFallsBackToTheHospitalWithTheError) {
    // With an empty reference the police killing still selects the police point. The gap is
    // noticed when the point is used: an error is logged and the hospital at x = 20 takes its
    // place.
    dieManager->PoliceRessurectPoint = engine::Ref<engine::GameObject>();
    Game::HitEntity& cop = shooter(Game::Faction::Police);
    kill(DamageType::Bullet, &cop);
    run(1.0f);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Variable RessurectTransform is not assigned."));
    EXPECT_TRUE(engine::testkit::nearVec(resurrectedAt, {20.0f, 0.0f, 0.0f}, 1e-3f));
}

TEST_F(HeroDeath, TheSectorsAroundAreRefreshedAfterTheDeath) {
    engine::GameObject& gridObject = object("Sectors");
    // The grid is held inactive until its centre and both listeners are set, so its first
    // announcements are not missed.
    gridObject.setActive(false);
    Game::GlobalComponent::SectorManager& grid = gridObject.addComponent<Game::GlobalComponent::SectorManager>();
    grid.dynamicWorldCenter = engine::Ref<engine::Transform>(&player->transform());
    std::vector<int> deactivated;
    std::vector<int> activatedAgain;
    grid.AddOnDeactivateListener(
        [&](std::span<const int> sectors) { deactivated.insert(deactivated.end(), sectors.begin(), sectors.end()); });
    grid.AddOnActivateListener([&](std::span<const int> sectors) {
        // Activations count only after something has been deactivated. The ones from the grid's
        // first settling would otherwise satisfy the check for a renewed announcement.
        if (!deactivated.empty()) activatedAgain.insert(activatedAgain.end(), sectors.begin(), sectors.end());
    });
    gridObject.setActive(true);
    run(2.5f);  // the grid settles around the standing hero
    ASSERT_FALSE(grid.ActiveSectors().empty());
    // A copy, because the resurrection carries him 20 units away and the grid's own list can be
    // different afterwards.
    const std::vector<int> active(grid.ActiveSectors().begin(), grid.ActiveSectors().end());
    // Precondition: nothing has been deactivated while he stood still, so every entry found later
    // stems from the death.
    ASSERT_TRUE(deactivated.empty());

    kill(DamageType::Bullet);
    run(4.5f);
    EXPECT_FALSE(deactivated.empty()) << "every active sector is announced inactive once after the death";
    // The two loops look at different sets. This one takes the sectors that were active before the
    // death and expects each to have been switched off; the next takes those active now and
    // expects each to have been announced since.
    for (int sector : active) EXPECT_NE(std::find(deactivated.begin(), deactivated.end(), sector), deactivated.end());
    for (int sector : grid.ActiveSectors())
        EXPECT_NE(std::find(activatedAgain.begin(), activatedAgain.end(), sector), activatedAgain.end())
            << "sector " << sector << " is announced active again after the refresh";
    EXPECT_FALSE(grid.ActiveSectors().empty());
}

TEST_F(HeroDeath, DeathInAVehicleIsOneCarAccidentAndThrowsTheBodyOut) {
    engine::GameObject& car = object("Car");
    car.transform().setPosition({5.0f, 0.0f, 0.0f});
    Game::DrivableVehicle& vehicle = car.addComponent<Game::DrivableVehicle>();
    vehicle.ExitAnimation = false;
    Game::PlayerInteractionsManager* interactions = Game::PlayerInteractionsManager::Instance();
    ASSERT_NE(interactions, nullptr);
    // The state of a finished entry is written by hand, so no entering animation has to be played
    // before the hero is put into the car.
    interactions->LastDrivableVehicle = engine::Ref<Game::DrivableVehicle>(&vehicle);
    interactions->inVehicle = true;
    interactions->sitInVehicle = true;
    player->GetInOutVehicle(true, false, vehicle, false);
    // While he rides, his component is disabled. The hits below must reach him all the same.
    ASSERT_FALSE(player->enabled());

    kill(DamageType::Explosion);
    kill(DamageType::Bullet);
    EXPECT_FALSE(interactions->inVehicle);
    run(9.0f);
    // An explosion on foot would be reported as Explosion. Sitting in the car overrides the kind
    // of damage, and the bullet that follows in the same frame adds no second report.
    EXPECT_EQ(watcher->kinds, (std::vector<DethType>{DethType::CarAccident}));
    EXPECT_EQ(std::count(order.begin(), order.end(), "died"), 1);
    EXPECT_FALSE(dieManager->dieInCar);
    EXPECT_TRUE(player->enabled());
    // He was carried along with the car, so he must be detached from it, or he would go on moving
    // with it after the resurrection.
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
    // The hud is hidden and the traffic spawn switched off beforehand, so finding both on at the
    // end proves that leaving the interior turned them on.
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
    // Lets the game clock run well past zero, so that a spawn time still standing at zero would
    // fail the comparison with the moment of the kill.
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
    // The wall fills x from 9.75 to 10.25 and z from -5 to 5, right across the straight line from
    // the origin to the hospital at x = 20.
    wall.transform().setPosition({10.0f, 1.0f, 0.0f});
    wall.addComponent<engine::BoxCollider>().setSize({0.5f, 4.0f, 10.0f});
    // The hero's own guard, which his template gives him.
    Game::DontGoThroughThings* guard = player->dontGoThroughThings.get();
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard, body->get<Game::DontGoThroughThings>());
    EXPECT_TRUE(guard->enabled());
    // Without this the test would pass for the wrong reason: a guard that ignores the wall's layer
    // would not hold him back in any case.
    EXPECT_TRUE(guard->layerMask.contains(wall.layer()));
    run(0.2f);

    kill(DamageType::Bullet);
    run(1.5f);
    ASSERT_FALSE(player->Dead);
    // Looks at where he is now, not at the position noted at the resurrection, because a guard
    // that took the jump for a pass through the wall would pull him back in a later frame.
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
    // Puts the transformer in the middle of a change into the car by hand, so the death has
    // something to interrupt.
    transformer.currentForm = Game::TransformerForm::Car;
    transformer.transformating = true;
    car.setActive(true);
    // The change of form holds the driver's exit pose.
    driver->ExitAnimStart();

    kill(DamageType::Bullet);
    EXPECT_FALSE(transformer.inited) << "shut down at the death";
    EXPECT_FALSE(transformer.transformating);
    EXPECT_FALSE(car.activeSelf());

    // The robot is hidden by hand so that the resurrection has to show it again; a model left
    // visible would prove nothing.
    robot.setActive(false);
    run(1.0f);
    ASSERT_FALSE(player->Dead);
    EXPECT_TRUE(transformer.inited);
    EXPECT_EQ(transformer.currentForm, Game::TransformerForm::Robot);
    EXPECT_TRUE(robot.activeSelf());
    EXPECT_FALSE(car.activeSelf());
    EXPECT_FALSE(driver->isGetinOutState) << "the exit pose is over";
}

TEST_F(HeroDeath, TheResurrectionPutsTheRopeAwayAndEndsAClimb) {
    Game::Rope& rope = object("Rope").addComponent<Game::Rope>();
    // The rope is left in the middle of being drawn in, a state the resurrection has to end.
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
    // Precondition: the lying ragdoll has a wake-up pending. Without one, the null check after the
    // kill would pass trivially.
    ASSERT_NE(player->CurrentWakeUper(), nullptr);
    kill(DamageType::Bullet);
    EXPECT_TRUE(player->Dead);
    EXPECT_EQ(player->CurrentWakeUper(), nullptr) << "the lying ragdoll's wake-up ended";
    run(1.0f);
    ASSERT_FALSE(player->Dead);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_FALSE(player->currentRagdoll.alive());
    // Well past the resurrection, to give a wake-up that had survived the death time to act on a
    // hero who already stands.
    run(5.0f);
    EXPECT_TRUE(body->activeSelf()) << "no late get-up takes him over";
}

TEST_F(HeroDeath, TheDeathScreenFadesToBlackTypesTheTranslatedMessageShowsTheAdAndGivesTheScreenBack) {
    // The game's panels with the death panel among them, and the death screen.
    engine::GameObject& menus = scene->createObject("Menus", true);
    Game::MenuPanelManager& panels = menus.addComponent<Game::MenuPanelManager>();
    engine::PanelAnimator& hud = menus.createChild("Hud", true).addComponent<engine::PanelAnimator>();
    engine::PanelAnimator& deadPanel = menus.createChild("DeadPanel", true).addComponent<engine::PanelAnimator>();
    // Opened first, so that there is a previous panel for the sequence to return to.
    panels.OpenPanelNoAds(&hud);
    engine::Image& black = scene->createObject("BlackScreen", true).addComponent<engine::Image>();
    engine::Text& message = scene->createObject("DeadMessage", true).addComponent<engine::Text>();
    dieManager->Links = {engine::Ref<Game::MenuPanelManager>(&panels), engine::Ref<engine::PanelAnimator>(&deadPanel),
                         engine::Ref<engine::Image>(&black), engine::Ref<engine::Text>(&message)};
    dieManager->DeadMessage = "PLAY";
    // Fixed here because the frame counts below are worked out from it.
    dieManager->TextTypingDelay = 0.1f;
    // The message in Russian, and ads on with a due interstitial for a death.
    engine::GameObject& languages = object("Localization");
    languages.setActive(false);
    Game::LocalizationManager& localization = languages.addComponent<Game::LocalizationManager>();
    languages.setActive(true);
    localization.ChangeLanguage(Game::LanguageType::Ru);
    // Precondition: if the translation were not available, the checks of the typed text would fail
    // without showing why.
    ASSERT_EQ(localization.Translate("PLAY"), "ИГРАТЬ");
    object("Ads").addComponent<Game::AdsManager>();
    NotingAds& ads = object("AdsNetwork").addComponent<NotingAds>();
    ads.message = &message;
    Game::AdsManager::Ins()->Level1MediationIns = engine::Ref<Game::AdsCore>(&ads);
    Game::AdsManager::Init(R"({"typeMediation":0})",
                           R"({"isEnableInterstitial": true, "minTimeInterstitialShow": 0, "decreaseInterTPI": 0,)"
                           R"( "interstitial": [{"pos": "gameplay_die", "isShow": true, "timeShow": 0}]})");
    // Confirms that the ads go through the noting back-end; otherwise an empty list of ads would
    // say nothing about the sequence.
    ASSERT_EQ(Game::AdsManager::Ins()->AdsCoreIns(), &ads);
    run(0.2f);
    ASSERT_TRUE(ads.shownOver.empty());

    kill(DamageType::Bullet);
    // The panels change within the hit itself, before the first frame of the fade.
    EXPECT_EQ(panels.GetCurrentPanel(), &deadPanel);
    EXPECT_TRUE(deadPanel.isOpen());
    EXPECT_FALSE(hud.gameObject().activeSelf());

    // A snapshot by value of all that the sequence changes on the screen, so the checks can go
    // back over the whole run once it has ended.
    struct Frame {
        float black;
        std::string text;
        const engine::PanelAnimator* panel;
        bool dead;
    };
    std::vector<Frame> seen;
    for (int i = 0; i < 600; ++i) {
        frame();
        // Taken after each frame, so the first entry already holds two steps of the fade: the one
        // from the kill and the one from that frame.
        seen.push_back({black.color().a, message.text, panels.GetCurrentPanel(), player->Dead});
    }

    // Fade in by a tenth a frame (the first tenth at the death itself); the
    // resurrection only behind a black screen.
    std::size_t up = 0;
    while (up < seen.size() && seen[up].dead) ++up;
    ASSERT_LT(up, seen.size());
    // The blackness of entry i is 0.1 * (i + 2): entry 0 has 0.2, entry 7 has 0.9 and entry 8 is
    // the first with 1.0. A resurrection before entry 8 would be seen by the player.
    ASSERT_GE(up, 8u);
    for (std::size_t i = 0; i < up; ++i) EXPECT_NEAR(seen[i].black, 0.1f * static_cast<float>(i + 2), 1e-4f);
    EXPECT_GE(seen[up].black, 0.999f);
    EXPECT_EQ(black.color().r + black.color().g + black.color().b, 0.0f) << "the screen is black";

    // The translated message typed a whole character at a time, then erased.
    EXPECT_EQ(dieManager->DeadMessage, "ИГРАТЬ");
    // Each of these letters takes two bytes in UTF-8, so typing byte by byte would put broken
    // halves on the screen, and those would appear as extra texts in the comparison.
    const std::vector<std::string> characters = {"И", "Г", "Р", "А", "Т", "Ь"};
    std::vector<std::string> expected = {""};
    std::string typed;
    // Appends and then stores a copy, giving the empty text, one letter, two letters and so on up
    // to the whole message at index 6.
    for (const std::string& c : characters) expected.push_back(typed += c);
    for (std::size_t n = characters.size(); n-- > 0;) {
        // Cuts off as many bytes as the last letter has: from 12 to 10 at first, down to the empty
        // text at index 12.
        typed.resize(typed.size() - characters[n].size());
        expected.push_back(typed);
    }
    std::vector<std::string> shown;
    std::vector<int> framesShown;
    for (const Frame& f : seen) {
        // Runs of frames with the same text are folded into one entry, and framesShown counts the
        // frames of each run under the same index.
        if (shown.empty() || shown.back() != f.text) {
            shown.push_back(f.text);
            framesShown.push_back(0);
        }
        ++framesShown.back();
    }
    // Fatal, because the indices used below exist and mean what they should only if the sequence
    // of texts is exactly this one.
    ASSERT_EQ(shown, expected);
    // 0.1 s a typed character, 0.05 s an erased one, the whole message 1 s.
    EXPECT_NEAR(framesShown[1], 5, 1);
    // Index 6 is the whole message: its own typing delay of 5 frames plus the second it stays, 50
    // frames at 0.02 s each.
    EXPECT_NEAR(framesShown[6], 5 + 50, 2);
    EXPECT_NEAR(framesShown[8], 3, 1);
    EXPECT_EQ(ads.shownOver, (std::vector<std::string>{"ИГРАТЬ"})) << "one interstitial over the whole message";

    // Once the message is gone, the fade out by two tenths a frame, then the
    // previous panel again.
    std::size_t fading = up;
    while (fading < seen.size() && (seen[fading].black >= seen[up].black || !seen[fading].text.empty())) ++fading;
    // From full black the fade takes five steps of 0.2, so this leaves the loop below enough
    // entries to reach zero without running off the end.
    ASSERT_LT(fading + 5, seen.size());
    for (std::size_t i = fading; seen[i - 1].black > 0.0f; ++i)
        EXPECT_NEAR(seen[i].black, seen[i - 1].black - 0.2f, 1e-4f) << "frame " << i;
    // Covers the frames before and after alike: whenever the hud is the current panel, nothing of
    // the black may be left over it.
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i].panel == &hud) {
            EXPECT_LE(seen[i].black, 0.0f) << "frame " << i;
        }
    EXPECT_EQ(seen.back().panel, &hud);
    EXPECT_TRUE(hud.isOpen());
    EXPECT_FALSE(deadPanel.gameObject().activeSelf());
    EXPECT_LE(black.color().a, 0.0f);
}

// Calls the payment directly, without a death. The amount taken is the smaller of fee and money:
// 500 against 100 takes 100, 500 against 800 leaves 300. A yes drops the fee and leaves the money
// alone. With no money nothing is taken or logged, and the fee of 500 stays set.
TEST_F(HeroDeath, TheFeeIsTakenAndLoggedOnlyWithAPriceAndMoneyAndAYesForgoesIt) {
    Game::InGameLogManager& lines = eventLog();
    const struct {
        const char* what;
        bool answer;
        int cost, money;
        int moneyAfter, costAfter;
        std::vector<std::string> logged;
    } rows[] = {
        {"more than he has", false, 500, 100, 0, 0, {"-100 money"}},
        {"less than he has", false, 500, 800, 300, 0, {"-500 money"}},
        {"forgone", true, 500, 100, 100, 0, {}},
        {"no price", false, 0, 100, 100, 0, {}},
        {"no money", false, 500, 0, 0, 500, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // All rows share one log and its lines stay queued, so each row compares only what was
        // added after this point.
        const std::size_t before = lines.QueuedLines().size();
        Game::PlayerInfoManager::SetMoney(row.money);
        dieManager->currentRessurectInfo.RessurectCost = row.cost;
        dieManager->PayRessurectCost(row.answer);
        EXPECT_EQ(Game::PlayerInfoManager::Money(), row.moneyAfter);
        EXPECT_EQ(dieManager->currentRessurectInfo.RessurectCost, row.costAfter);
        const std::vector<std::string> all = texts(lines);
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), row.logged);
    }
}

TEST_F(HeroDeath, TheCorpseRagdollIsTheFirstOneListedForTheDamage) {
    engine::GameObject& burnt = object("Burnt");
    engine::GameObject& soaked = object("Soaked");
    engine::GameObject& charred = object("Charred");
    // Explosion is listed twice on purpose: the search stops at the first match, so the burnt one
    // is found and the charred one is not. Damage that is not listed gives null.
    dieManager->RagdolChangers = {{DamageType::Explosion, engine::Ref<engine::GameObject>(&burnt)},
                                  {DamageType::Water, engine::Ref<engine::GameObject>(&soaked)},
                                  {DamageType::Explosion, engine::Ref<engine::GameObject>(&charred)}};
    EXPECT_EQ(dieManager->GetSpecificRagdoll(DamageType::Explosion), &burnt);
    EXPECT_EQ(dieManager->GetSpecificRagdoll(DamageType::Water), &soaked);
    EXPECT_EQ(dieManager->GetSpecificRagdoll(DamageType::Bullet), nullptr);
}

TEST_F(HeroDeath, DrowningOrPoliceFireMarksTheWeaponLostUntilTheResurrection) {
    Game::HitEntity& cop = shooter(Game::Faction::Police);
    // Uses the same bullets as the cop, so only the faction of the killer can make the difference
    // between the two rows.
    Game::HitEntity& thug = object("Thug").addComponent<Game::HitEntity>();
    thug.Faction = Game::Faction::Gang;
    const struct {
        const char* what;
        DamageType damage;
        Game::HitEntity* killer;
        bool losesWeapons;
        bool lost;
    } rows[] = {
        {"drowned", DamageType::Water, nullptr, true, true},
        {"shot by the police", DamageType::Bullet, &cop, true, true},
        {"shot by a gang", DamageType::Bullet, &thug, true, false},
        {"drowned, weapons kept", DamageType::Water, nullptr, false, false},
        {"shot by the police, weapons kept", DamageType::Bullet, &cop, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        dieManager->LostWeaponAfterDead = row.losesWeapons;
        // Cleared for each row, so a loss marked by the row before cannot be mistaken for this
        // one's.
        dieManager->currentRessurectInfo = {};
        // The last hit is written directly instead of killing him, so no sequence starts and the
        // decision can be checked on its own, row after row.
        player->LastDamageType = row.damage;
        player->LastHitOwner = engine::Ref<Game::HitEntity>(row.killer);
        dieManager->ChangeRessurectInfo();
        EXPECT_EQ(dieManager->currentRessurectInfo.WeaponLost, row.lost);
        dieManager->RessurectPlayer();
        EXPECT_FALSE(dieManager->currentRessurectInfo.WeaponLost) << "the loss is dealt with at the resurrection";
    }
}

}  // namespace
