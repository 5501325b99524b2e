/*
 * Builds small physics scenes, steps them frame by frame and checks which trigger and contact
 * callbacks arrive, in which frame and with what data. A recording behaviour sits on the objects
 * under test; the physics step calls it, it stores what it was told, and the test reads the stored
 * lists afterwards. A test therefore attaches its recorders before the steps it wants to observe.
 * Expected frame numbers are absolute: the first step of a test is frame 1, so an extra step early
 * in a test shifts every later expectation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/ContactTracker.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/tests/PhysicsFixture.hpp"
#include "engine/time/Time.hpp"

using namespace engine;
using testkit::near;

namespace {

// Writes down every callback with the frame it came in.
class Recorder : public Behaviour, public ContactListener {
public:
    struct Entry {
        std::string what;
        std::uint64_t frame = 0;
        std::string other;
    };
    // Trigger and contact callbacks share this list in order of arrival, so its indices match
    // those of contacts only when no trigger callback was recorded.
    std::vector<Entry> entries;
    std::vector<Contact> contacts;                  // begin and stay records (spans cleared)
    // Runs parallel to contacts: points[i] belongs to contacts[i]. Contact ends are appended to
    // both as well, which lets a test read points.back() to inspect the last end.
    std::vector<std::vector<ContactPoint>> points;  // their points, copied
    // Overwritten by each callback, so it holds the delta of the latest one.
    float deltaSeen = 0.0f;

    void onTriggerBegin(Collider& other) override { note("trigger begin", other); }
    void onTriggerStay(Collider& other) override { note("trigger stay", other); }
    void onTriggerEnd(Collider& other) override { note("trigger end", other); }
    void onContactBegin(const Contact& c) override { noteContact("contact begin", c); }
    void onContactStay(const Contact& c) override { noteContact("contact stay", c); }
    void onContactEnd(const Contact& c) override { noteContact("contact end", c); }

    int count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : entries) n += e.what == what ? 1 : 0;
        return n;
    }
    std::vector<std::uint64_t> framesOf(const std::string& what) const {
        std::vector<std::uint64_t> out;
        for (const Entry& e : entries)
            if (e.what == what) out.push_back(e.frame);
        return out;
    }

private:
    // Reads the frame and delta from the engine while the callback is running, so the entry
    // carries the time of the callback and not that of the later check. The name is copied into a
    // string, so the entry stays readable after the other object is gone.
    void note(const char* what, const Collider& other) {
        entries.push_back({what, Engine::current().time().frame(), std::string(other.gameObject().name())});
        deltaSeen = Engine::current().time().delta();
    }
    void noteContact(const char* what, const Contact& c) {
        // Dereferences the other collider without a check, so each contact callback, ends
        // included, must arrive while that collider is still alive.
        note(what, *c.collider.get());
        contacts.push_back(c);
        // The span does not own its points, so the stored copy drops it and the next line copies
        // the points themselves from the callback's argument.
        contacts.back().contacts = {};
        points.emplace_back(c.contacts.begin(), c.contacts.end());
    }
};

// Both ends are included: range(5, 11) gives the seven frames 5 to 11. A first greater than last
// gives an empty list.
std::vector<std::uint64_t> range(std::uint64_t first, std::uint64_t last) {
    std::vector<std::uint64_t> out;
    for (std::uint64_t f = first; f <= last; ++f) out.push_back(f);
    return out;
}

// The four pointers stay null until triggerScene() runs. Tests that build their own scene leave
// them unset and must not call advanceBall().
class PhysicsContact : public testkit::PhysicsTest {
protected:
    // A static trigger box spanning x in [-1, 1] and a kinematic ball of
    // radius 0.5 at x = -3: they overlap while |x| < 1.5.
    void triggerScene() {
        zone = &object("Zone");
        BoxCollider& box = zone->addComponent<BoxCollider>();
        box.setSize({2.0f, 2.0f, 2.0f});
        box.setIsTrigger(true);
        zoneLog = &zone->addComponent<Recorder>();
        ball = &object("Ball");
        ball->transform().setPosition({-3.0f, 0.0f, 0.0f});
        ball->addComponent<SphereCollider>();
        ball->addComponent<Rigidbody>().setIsKinematic(true);
        ballLog = &ball->addComponent<Recorder>();
    }
    // Moves the ball 0.4 along x, then runs one frame (one physics step).
    void advanceBall() {
        Transform& t = ball->transform();
        // The move comes before the step, so the frame that follows already tests the new
        // position.
        t.setPosition(t.position() + Vec3(0.4f, 0.0f, 0.0f));
        steps(1);
    }

    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
    Recorder* zoneLog = nullptr;
    Recorder* ballLog = nullptr;
};

TEST_F(PhysicsContact, ATriggerReportsBeginStayAndEndInTheStepsOfTheOverlap) {
    triggerScene();
    // Fourteen frames run two past the end at frame 12, so a repeated end or a second begin would
    // show up in the exact frame lists.
    for (int i = 0; i < 14; ++i) advanceBall();  // frame k puts the ball at -3 + 0.4k
    for (Recorder* r : {zoneLog, ballLog}) {
        EXPECT_EQ(r->framesOf("trigger begin"), std::vector<std::uint64_t>{4});  // x = -1.4
        EXPECT_EQ(r->framesOf("trigger stay"), range(5, 11));                    // up to x = 1.4
        EXPECT_EQ(r->framesOf("trigger end"), std::vector<std::uint64_t>{12});   // x = 1.8
        EXPECT_EQ(r->count("contact begin"), 0) << "a trigger makes no contact";
    }
    EXPECT_EQ(zoneLog->entries.front().other, "Ball");
    EXPECT_EQ(ballLog->entries.front().other, "Zone");
    EXPECT_EQ(zoneLog->deltaSeen, 0.02f) << "callbacks run inside the physics step";
}

TEST_F(PhysicsContact, LeavingTheWorldDropsThePairSilentlyAndComingBackBeginsAgain) {
    triggerScene();
    ball->transform().setPosition({0.0f, 0.0f, 0.0f});
    // Frames 1 to 3: one begin, then stays in 2 and 3.
    steps(3);
    ASSERT_EQ(zoneLog->count("trigger begin"), 1);

    ball->setActive(false);
    // Frames 4 to 6 pass without the ball. Frame 7 begins a new pair and frame 8 continues it.
    steps(3);
    ball->setActive(true);
    steps(2);
    // Switching off only the collider, in frames 9 and 10, drops the pair just as deactivating the
    // object does. Frame 11 begins it again.
    zone->get<BoxCollider>()->setEnabled(false);
    steps(2);
    zone->get<BoxCollider>()->setEnabled(true);
    steps(1);
    world().destroy(*ball);  // it stays until the flush at the end of the next frame
    // Frame 12 still reports a stay because the destroyed ball is there until that frame's flush;
    // frames 13 and 14 report nothing.
    steps(3);

    EXPECT_EQ(zoneLog->count("trigger end"), 0) << "no end for a pair that left the world";
    EXPECT_EQ(zoneLog->framesOf("trigger begin"), (std::vector<std::uint64_t>{1, 7, 11}));
    EXPECT_EQ(zoneLog->framesOf("trigger stay"), (std::vector<std::uint64_t>{2, 3, 8, 12}));
}

TEST_F(PhysicsContact, TheCollisionMatrixFiltersTriggersAndContacts) {
    triggerScene();
    ball->setLayer(12);
    zone->setLayer(13);
    physics().setLayersCollide(12, 13, false);
    ball->transform().setPosition({0.0f, 0.0f, 0.0f});
    steps(2);
    EXPECT_TRUE(zoneLog->entries.empty());
    physics().setLayersCollide(12, 13, true);
    // Nothing has moved: the overlap was there all along, so allowing the layer pair is enough to
    // make it begin.
    steps(1);
    EXPECT_EQ(zoneLog->count("trigger begin"), 1);

    GameObject& floor = ground(-5.0f);
    floor.setLayer(13);
    // At x = 5 the rock falls clear of the trigger box, which ends at x = 1, but above the 40 m
    // wide floor. Stopped by the floor it would rest at y = -4.5, so a height below -6 can only
    // mean that it passed through.
    Rigidbody& rock = bodySphere("Rock", {5.0f, -3.0f, 0.0f});
    rock.gameObject().setLayer(12);
    physics().setLayersCollide(12, 13, false);
    steps(50);
    EXPECT_LT(rock.position().y, -6.0f) << "falls through a layer it does not collide with";
}

TEST_F(PhysicsContact, AnApproachGivesAPositiveRelativeVelocityAlongTheNormal) {
    GameObject& floor = ground(0.0f);
    Recorder& floorLog = floor.addComponent<Recorder>();
    Rigidbody& ball = bodySphere("Ball", {0.0f, 2.0f, 0.0f});
    Recorder& ballLog = ball.gameObject().addComponent<Recorder>();
    steps(60);
    // These two checks must stop the test on failure, because the code below takes front() of the
    // recorded lists. Exactly one begin also means the ball did not bounce off and land again.
    ASSERT_EQ(ballLog.count("contact begin"), 1);
    ASSERT_EQ(floorLog.count("contact begin"), 1);
    EXPECT_GT(ballLog.count("contact stay"), 10) << "resting on the ground";

    const Contact& seenByBall = ballLog.contacts.front();
    const std::vector<ContactPoint>& ballPoints = ballLog.points.front();
    ASSERT_FALSE(ballPoints.empty());
    const Vec3 n = ballPoints.front().normal;
    EXPECT_TRUE(near(n, Vec3::up(), 1e-3f)) << "from the other collider towards the receiver";
    // The relative velocity is the other's minus the receiver's. The ball drops 1.5 m before it
    // touches, which at 9.81 m/s² gives about 5.4 m/s: for the ball 0 - (-5.4) = 5.4 along the
    // upward normal.
    EXPECT_GT(dot(seenByBall.relativeVelocity, n), 4.0f) << "about the fall speed from 1.5 m";
    EXPECT_GT(dot(seenByBall.impulse, Vec3::up()), 0.0f) << "the impulse pushes the ball away";
    EXPECT_EQ(seenByBall.collider.get(), floor.get<Collider>());
    EXPECT_EQ(seenByBall.gameObject.get(), &floor);
    // The ground has a collider but no body, so the handle is empty here, while the floor's record
    // below names the ball's body.
    EXPECT_FALSE(seenByBall.rigidbody.alive());
    EXPECT_EQ(seenByBall.transform.get(), &floor.transform());
    EXPECT_EQ(ballPoints.front().thisCollider.get(), ball.gameObject().get<Collider>());
    EXPECT_EQ(ballPoints.front().otherCollider.get(), floor.get<Collider>());
    EXPECT_LT(ballPoints.front().separation, 0.05f);
    EXPECT_NEAR(ballPoints.front().point.y, 0.0f, 0.05f);

    const Contact& seenByFloor = floorLog.contacts.front();
    const Vec3 m = floorLog.points.front().front().normal;
    EXPECT_TRUE(near(m, Vec3::down(), 1e-3f));
    // Both signs flip for the floor: the velocity is -5.4 - 0 along y and the normal points down,
    // so the product is positive again.
    EXPECT_GT(dot(seenByFloor.relativeVelocity, m), 4.0f) << "the same approach seen from the floor";
    EXPECT_LT(seenByFloor.impulse.y, 0.0f);
    EXPECT_EQ(seenByFloor.rigidbody.get(), &ball);

    ball.setPosition({0.0f, 5.0f, 0.0f});
    steps(1);
    EXPECT_EQ(ballLog.count("contact end"), 1);
    EXPECT_EQ(floorLog.count("contact end"), 1);
    EXPECT_TRUE(ballLog.points.back().empty()) << "an end has no points";
}

TEST_F(PhysicsContact, ListenersOnTheBodyObjectAndDisabledOnesAreCalled) {
    ground(0.0f);
    GameObject& car = object("Car");
    car.transform().setPosition({0.0f, 1.0f, 0.0f});
    car.addComponent<Rigidbody>();
    Recorder& onBody = car.addComponent<Recorder>();
    GameObject& bumper = car.createChild("Bumper");
    // The collider sits on the child and the body on the parent, so one landing has to reach
    // listeners on two different objects.
    bumper.addComponent<BoxCollider>();
    Recorder& onCollider = bumper.addComponent<Recorder>();
    Recorder& switchedOff = bumper.addComponent<Recorder>();
    switchedOff.setEnabled(false);
    steps(40);
    EXPECT_EQ(onBody.count("contact begin"), 1);
    EXPECT_EQ(onCollider.count("contact begin"), 1);
    EXPECT_EQ(switchedOff.count("contact begin"), 1) << "disabled behaviours on active objects hear contacts";
    EXPECT_EQ(onBody.entries.front().other, "Ground");
}

// Throws from its callback; the other listeners still hear it.
class Thrower : public Behaviour, public ContactListener {
public:
    void onContactBegin(const Contact&) override { throw std::runtime_error("listener failed"); }
};

TEST_F(PhysicsContact, AnExceptionInAListenerIsLoggedAndTheOthersStillRun) {
    ground(0.0f);
    Rigidbody& ball = bodySphere("Ball", {0.0f, 1.0f, 0.0f});
    // The thrower is added before the recorder, so that the recorder is the listener at risk if an
    // exception ended the round of calls.
    ball.gameObject().addComponent<Thrower>();
    Recorder& after = ball.gameObject().addComponent<Recorder>();
    steps(40);
    EXPECT_TRUE(log.has(LogLevel::Exception, "listener failed"));
    EXPECT_EQ(after.count("contact begin"), 1);
}

// Deactivates the other object from its begin callback.
class Remover : public Behaviour, public ContactListener {
public:
    GameObject* target = nullptr;
    // Changes the scene while the pair's callbacks are still being handed out, which is the case
    // the next test needs.
    void onTriggerBegin(Collider&) override {
        if (target) target->setActive(false);
    }
};

TEST_F(PhysicsContact, APairRemovedInsideACallbackGetsNoFurtherCallbacks) {
    triggerScene();
    zone->addComponent<Remover>().target = ball;  // after the zone's recorder
    ball->transform().setPosition({0.0f, 0.0f, 0.0f});
    // The zone's listeners hear the pair first: its recorder notes the begin, then the remover
    // deactivates the ball before the ball's own recorder is called. The second step shows that no
    // end follows later.
    steps(2);
    EXPECT_EQ(zoneLog->count("trigger begin"), 1);
    EXPECT_EQ(ballLog->count("trigger begin"), 0) << "the ball left before its turn";
    EXPECT_EQ(zoneLog->count("trigger end"), 0);
}

TEST_F(PhysicsContact, KinematicAgainstStaticMakesNoContactButDynamicAgainstKinematicDoes) {
    GameObject& wall = staticBox("Wall", {0.0f, 0.0f, 0.0f});
    Recorder& wallLog = wall.addComponent<Recorder>();
    Rigidbody& ghost = bodyBox("Ghost", {0.5f, 0.0f, 0.0f});
    ghost.setIsKinematic(true);
    Recorder& ghostLog = ghost.gameObject().addComponent<Recorder>();
    steps(3);
    // Checked before the rock appears, because the rock overlaps the wall too and would add
    // entries to this log.
    EXPECT_TRUE(wallLog.entries.empty());
    // The rock's bottom starts at y = 0.4 and the ghost's top is at 0.5, so they already overlap
    // by 0.1 in the first step.
    Rigidbody& rock = bodyBox("Rock", {0.5f, 0.9f, 0.0f}, 1.0f, false);
    rock.setVelocity({0.0f, -1.0f, 0.0f});
    steps(3);
    EXPECT_EQ(ghostLog.count("contact begin"), 1);
}

TEST_F(PhysicsContact, ATriggerRidingOnABodySensesWhatItPassesButNotItsOwnBody) {
    staticBox("Post", {0.0f, 0.0f, 0.0f});
    GameObject& drone = object("Drone");
    drone.transform().setPosition({-6.0f, 0.0f, 0.0f});
    drone.addComponent<SphereCollider>().setRadius(0.25f);
    Rigidbody& body = drone.addComponent<Rigidbody>();
    body.setUseGravity(false);
    GameObject& sensor = drone.createChild("Sensor");
    SphereCollider& field = sensor.addComponent<SphereCollider>();
    field.setRadius(2.0f);
    field.setIsTrigger(true);
    Recorder& droneLog = drone.addComponent<Recorder>();
    EXPECT_EQ(field.attachedRigidbody(), &body);
    steps(2);
    // The field surrounds the drone's own solid sphere from the start, so an own-body pair would
    // show up here. The post is out of reach, as the field ends at x = -4.
    EXPECT_TRUE(droneLog.entries.empty()) << "no pair with its own body";
    body.setVelocity({5.0f, 0.0f, 0.0f});
    // The field (radius 2) meets the post (half size 0.5) once the drone is within 2.5.
    std::uint64_t begin = 0;
    // At 5 m/s a step covers 0.1 m, so the 3.5 m from -6 to -2.5 take about 35 of the 60 steps.
    // Zero can stand for "not yet" because frames count from 1.
    for (int i = 0; i < 60 && begin == 0; ++i) {
        steps(1);
        if (droneLog.count("trigger begin") == 1) begin = time().frame();
    }
    ASSERT_NE(begin, 0u);
    EXPECT_NEAR(body.position().x, -2.5f, 0.2f);
    EXPECT_EQ(droneLog.entries.front().other, "Post");
    EXPECT_EQ(droneLog.count("contact begin"), 0) << "the solid sphere has not reached the post yet";
}

}  // namespace

TEST_F(PhysicsContact, AStepPastTheReservedPairsStillReportsEveryPairAndWarnsThatItGrew) {
    // More balls resting on the ground than the tracker keeps room for.
    constexpr int kSide = 33;
    constexpr int kBalls = kSide * kSide;
    // Stops the build if the capacity is raised to 1089 or more, since the test would then pass
    // through no growth at all.
    static_assert(kBalls > static_cast<int>(detail::ContactTracker::PairCapacity));
    GameObject& floor = ground();
    Recorder& floorLog = floor.addComponent<Recorder>();
    for (int i = 0; i < kBalls; ++i) {
        // Balls are 1.1 apart with a diameter of 1, so they do not touch each other and each makes
        // one pair, with the floor. Centres run from -17.6 to 17.6, inside the ground's edge at
        // 20. Ball 34, for example, is in column 1, row 1, at x = z = -16.5.
        const float x = -17.6f + 1.1f * static_cast<float>(i % kSide);
        const float z = -17.6f + 1.1f * static_cast<float>(i / kSide);
        bodySphere("Ball" + std::to_string(i), {x, 0.5f, z});
    }
    steps(3);
    EXPECT_EQ(floorLog.count("contact begin"), kBalls) << "every ball's landing, none dropped";
    std::vector<bool> seen(kBalls, false);
    // The number after the four letters of "Ball" is the index. With exactly kBalls begins and
    // every index seen, no ball was reported twice in place of another.
    for (const Recorder::Entry& e : floorLog.entries)
        if (e.what == "contact begin") seen[static_cast<std::size_t>(std::stoi(e.other.substr(4)))] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), kBalls);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "Physics contacts: more than 1024 touching pairs in one step"))
        << "the growth is named";

    // Grown once, the tracker keeps its room: the next steps are quiet and
    // every pair stays.
    log.clear();
    // Empties the log so that the counts below cover just the next two steps, one stay per ball in
    // each.
    floorLog.entries.clear();
    steps(2);
    EXPECT_EQ(floorLog.count("contact stay"), 2 * kBalls);
    EXPECT_EQ(floorLog.count("contact end"), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}
