/*
 * Checks two trigger components that notice the player: a detector that raises an event once per
 * entry, and a fast-spawn area that remembers when he was last inside. The fixture supplies a
 * trigger box and floating bodies, which the tests move in and out by setting positions and then
 * running frames, since triggers are only noticed when physics steps. The last test stands outside
 * the fixture because it needs two engines, to show that the remembered moment does not pass from
 * one to the next.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/app/GameManager.hpp"
#include "player/body/FastSpawnArea.hpp"
#include "player/body/PlayerDetector.hpp"
#include "vehicles/CharacterSensor.hpp"

using namespace engine;
using Game::FastSpawnArea;
using Game::Character::CharacterController::PlayerDetector;

namespace {

class PresencePieces : public testkit::EngineTest {
protected:
    // A trigger box of 4 m at `at`.
    GameObject& zone(Vec3 at) {
        GameObject& o = object("Zone");
        o.transform().setPosition(at);
        // The box reaches 2 m to each side, so a mover of radius 0.5 touches it when its centre is
        // less than 2.5 m away along an axis. Movers parked at 10 or 20 m are well clear.
        o.addComponent<BoxCollider>().setSize({4, 4, 4});
        o.get<BoxCollider>()->setIsTrigger(true);
        return o;
    }
    // A floating body whose collider carries a vehicle-entry sensor or not.
    GameObject& mover(Vec3 at, bool sensor, const char* tag = "Untagged") {
        GameObject& o = object(sensor ? "Hero" : "Crate");
        o.setTag(tag);
        o.transform().setPosition(at);
        // Without gravity a body stays where a test puts it, so only the test's own moves cause an
        // entry or an exit.
        o.addComponent<Rigidbody>().setUseGravity(false);
        o.addComponent<SphereCollider>().setRadius(0.5f);
        if (sensor) o.addComponent<Game::CharacterSensor>();
        return o;
    }
};

TEST_F(PresencePieces, ADetectorAnswersOnlyTheCollidersThatCarryThePlayersSensor) {
    GameObject& area = zone({0, 0, 0});
    PlayerDetector& detector = area.addComponent<PlayerDetector>();
    int entered = 0;
    detector.onCharacterEnter.add([&] { ++entered; });
    GameObject& crate = mover({10, 0, 0}, false);
    // He keeps the default tag here, so the sensor alone is what makes the detector accept him.
    GameObject& hero = mover({-10, 0, 0}, true);
    frame();

    crate.transform().setPosition({0, 0, 0});
    frames(3);
    EXPECT_EQ(entered, 0) << "a collider without the sensor raises nothing";
    EXPECT_FALSE(PlayerDetector::IsPlayer(*crate.get<SphereCollider>()));

    hero.transform().setPosition({0.5f, 0, 0});
    frames(3);
    EXPECT_EQ(entered, 1) << "once on entering, not while staying";
    EXPECT_TRUE(PlayerDetector::IsPlayer(*hero.get<SphereCollider>()));
    // He has to be seen outside before a return counts as a new entry; this is what takes the
    // count from 1 to 2.
    hero.transform().setPosition({-10, 0, 0});
    frames(2);
    hero.transform().setPosition({0, 0, 0});
    frames(2);
    EXPECT_EQ(entered, 2);
}

TEST_F(PresencePieces, ThePlayerCountsAsInAFastSpawnAreaUntilASecondAfterHeLeftIt) {
    zone({0, 0, 0}).addComponent<FastSpawnArea>();
    GameObject& hero = mover({20, 0, 0}, true, "Player");
    GameObject& crate = mover({0, 0, 0}, false);
    frames(5);
    EXPECT_FALSE(FastSpawnArea::PlayerInArea()) << "never entered: only a crate inside";
    EXPECT_EQ(FastSpawnArea::lastTimeTriggerStay(), 0.0f);
    // Leaves the hero as the only body that can enter the area from here on.
    world().destroy(crate);

    hero.transform().setPosition({0, 0, 0});
    frames(5);
    EXPECT_TRUE(FastSpawnArea::PlayerInArea());
    const float inside = FastSpawnArea::lastTimeTriggerStay();
    EXPECT_GT(inside, 0.0f);

    hero.transform().setPosition({20, 0, 0});
    frames(2);
    const float left = FastSpawnArea::lastTimeTriggerStay();
    EXPECT_TRUE(FastSpawnArea::PlayerInArea()) << "just out";
    // With the two frames above this makes 47 x 0.02 = 0.94 s outside, still under the one-second
    // limit. The six frames that follow bring it to 53 x 0.02 = 1.06 s, just over it.
    frames(45);
    EXPECT_TRUE(FastSpawnArea::PlayerInArea()) << "0.9 s after his last moment inside";
    frames(6);
    EXPECT_FALSE(FastSpawnArea::PlayerInArea()) << "more than a second after";
    // The remembered moment has not moved since he left; the answer changed only because time went
    // on.
    EXPECT_EQ(FastSpawnArea::lastTimeTriggerStay(), left);
}

TEST_F(PresencePieces, TheAreasDebugLinesNeedBothSwitches) {
    zone({0, 0, 0}).addComponent<FastSpawnArea>().DebugLog = true;
    mover({0, 0, 0}, true, "Player");
    frames(2);
    EXPECT_FALSE(log.has(LogLevel::Info, "Игрок в зоне.")) << "the global switch is off";
    Game::Managers::GameManager::ShowDebugs = true;
    frames(2);
    // The switch belongs to the manager class and not to this area, so it is turned off again as
    // soon as the frames have run.
    Game::Managers::GameManager::ShowDebugs = false;
    // The logged text is Russian for "Player in the zone."
    EXPECT_TRUE(log.has(LogLevel::Info, "Игрок в зоне."));
    EXPECT_TRUE(log.has(LogLevel::Info, "Hero"));
}

}  // namespace

// A new engine forgets the last moment of the previous one.
TEST(FastSpawnAreaOfANewEngine, StartsWithThePlayerNeverSeen) {
    FixedWallClock clock;
    Engine first(testkit::testOptions(clock, {}));
    Scene& s = first.world().createScene("First", -1, {});
    first.world().setActiveScene(&s);
    GameObject& area = s.createObject("Zone");
    area.addComponent<BoxCollider>().setIsTrigger(true);
    area.addComponent<FastSpawnArea>();
    GameObject& hero = s.createObject("Hero");
    // No sensor component is added to this hero: for the area, unlike the detector, the tag is
    // enough.
    hero.setTag("Player");
    hero.addComponent<Rigidbody>().setUseGravity(false);
    hero.addComponent<SphereCollider>();
    first.runFrames(3, 0.02f);
    ASSERT_TRUE(FastSpawnArea::PlayerInArea());

    // The first engine is still alive here, so it is the creation of the second that clears the
    // remembered moment, not the end of the first.
    Engine second(testkit::testOptions(clock, {}));
    EXPECT_EQ(FastSpawnArea::lastTimeTriggerStay(), 0.0f);
    EXPECT_FALSE(FastSpawnArea::PlayerInArea());
}
