/*
 * Runs navigation agents frame by frame on meshes baked from small scenes. Each test lays out its
 * floors or rooms, bakes and loads the mesh, and then creates the agent, so that the agent can get
 * onto the mesh as it is added. Requests such as setDestination() are answered at once, while
 * walking happens only as frames run, either a fixed number of them or through walk() until the
 * path ends. The outcome is read back from the transform, the simulated position, the path state
 * and the fixture's log. Expected times and distances follow from the frame length and from the
 * agent's speed and acceleration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/navigation/NavMeshAgent.hpp"
#include "engine/navigation/NavMeshModifier.hpp"
#include "engine/tests/NavFixture.hpp"

namespace engine::testkit {
namespace {

// 50 frames make one second. The frame counts in the tests are worked out from this, so another
// value changes how long they wait.
constexpr float kDt = 0.02f;

class NavAgent : public NavTest {
protected:
    // The position is set before the component is added, because tests read isOnNavMesh() right
    // after this call without running a frame. The reference is good only while the object lives.
    NavMeshAgent& agent(Vec3 at, std::string name = "Agent") {
        GameObject& o = object(std::move(name));
        o.transform().setPosition(at);
        return o.addComponent<NavMeshAgent>();
    }

    // Runs frames until the agent has no path; the frames it took, or -1
    // when it still had one after `limit` frames.
    int walk(NavMeshAgent& a, int limit = 2000, std::vector<Vec3>* trail = nullptr) {
        // Each turn runs a frame first and tests afterwards, so an agent without a path still
        // takes one frame and gives 1, and the trail includes the position at arrival. An agent
        // that keeps its path, such as one with a stopping distance, uses up the limit and gives
        // -1.
        for (int i = 1; i <= limit; ++i) {
            frame(kDt);
            if (trail) trail->push_back(a.transform().position());
            if (!a.hasPath()) return i;
        }
        return -1;
    }

    // Two 10 m square floors 4 m apart: no way from one to the other.
    void islands() {
        floor(-12.0f, -2.0f, -5.0f, 5.0f, "West");
        floor(2.0f, 12.0f, -5.0f, 5.0f, "East");
    }
};

TEST_F(NavAgent, WalksThroughTheDoorToItsDestinationInTheExpectedTime) {
    twoRooms();
    ASSERT_GT(bakeAndLoad(), 0);
    NavMeshAgent& a = agent({-6.0f, 0.0f, -3.0f});
    ASSERT_TRUE(a.isOnNavMesh());
    ASSERT_TRUE(a.setDestination({6.0f, 0.0f, -3.0f}));
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Complete);
    EXPECT_FALSE(a.pathPending());
    const float length = a.path().length();
    EXPECT_NEAR(a.remainingDistance(), length, 1e-3f);

    // Accelerating to speed and braking to a stop each cost about
    // speed / (2 * acceleration) seconds over the time at full speed.
    const float expectedSeconds = length / a.speed + a.speed / a.acceleration;
    // At 3.5 m/s and 8 m/s^2 a 14 m path takes 14 / 3.5 + 3.5 / 8 = 4.44 s, which rounds to 222
    // frames; the 5 percent allowed below is then about 11 frames.
    const int expectedFrames = static_cast<int>(std::round(expectedSeconds / kDt));
    std::vector<Vec3> trail;
    const int frames = walk(a, 1000, &trail);
    ASSERT_GT(frames, 0) << "the agent never arrived";
    EXPECT_NEAR(frames, expectedFrames, expectedFrames * 0.05) << "expected about " << expectedFrames;

    EXPECT_TRUE(nearVec(a.transform().position(), {6.0f, 0.0f, -3.0f}, 0.05f));
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    EXPECT_TRUE(nearVec(a.velocity(), Vec3::zero(), 1e-6f));
    // It went through the door and never into the wall.
    for (std::size_t i = 1; i < trail.size(); ++i) {
        const Vec3 p = trail[i];
        EXPECT_FALSE(std::fabs(p.x) < 0.2f + a.radius * 0.5f && std::fabs(p.z) > 1.0f) << "in the wall at frame " << i;
        // A change of sign in x between two frames means that this step crossed the middle of the
        // wall; x = 0 counts as the east side. This also catches a step long enough to jump over
        // the band tested above.
        if ((trail[i - 1].x < 0.0f) != (p.x < 0.0f)) {
            EXPECT_LT(std::fabs(p.z), 1.0f) << "crossed outside the door";
        }
    }
}

TEST_F(NavAgent, StopsShortByTheStoppingDistanceAndKeepsItsPath) {
    floor(-10.0f, 10.0f, -5.0f, 5.0f);
    ASSERT_GT(bakeAndLoad(), 0);
    NavMeshAgent& a = agent({-6.0f, 0.0f, 0.0f});
    a.stoppingDistance = 2.0f;
    ASSERT_TRUE(a.setDestination({6.0f, 0.0f, 0.0f}));
    // 400 frames are 8 s, while the 10 m up to the stopping distance need about 10 / 3.5 + 0.44 =
    // 3.3 s. walk() does not fit here, because the path is kept after the stop.
    frames(400, kDt);
    EXPECT_TRUE(a.hasPath());
    EXPECT_NEAR(a.remainingDistance(), 2.0f, 0.2f);
    EXPECT_LT(a.remainingDistance(), a.stoppingDistance + 0.01f);
    EXPECT_TRUE(nearVec(a.velocity(), Vec3::zero(), 0.05f));
    EXPECT_TRUE(nearVec(a.desiredVelocity(), Vec3::zero(), 1e-6f));
}

TEST_F(NavAgent, AnUnreachableDestinationGivesAPartialPathToTheNearestReachablePoint) {
    islands();
    ASSERT_GT(bakeAndLoad(), 0);
    NavMeshAgent& a = agent({-8.0f, 0.0f, 1.0f});
    // The request succeeds although the target lies on the other island; the status is what tells
    // that the path ends early.
    ASSERT_TRUE(a.setDestination({8.0f, 0.0f, 1.0f}));
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Partial);
    ASSERT_GT(walk(a, 1000), 0) << "the agent never ended its partial path";
    // It stops at the edge of its own island nearest to the target: the
    // floor's edge less the agent radius (and a voxel of rounding).
    const Vec3 p = a.transform().position();
    EXPECT_NEAR(p.x, -2.0f - 0.5f, 0.3f);
    EXPECT_NEAR(p.z, 1.0f, 0.3f);
    // The status outlives the path, so a caller can still see after the stop that the target was
    // not reached.
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Partial);
}

TEST_F(NavAgent, BadDestinationsAreLoggedAndStopTheAgent) {
    floor(-10.0f, 10.0f, -5.0f, 5.0f);
    ASSERT_GT(bakeAndLoad(), 0);
    // A bad target with the level and part of the message it must log. Points that are not finite
    // are errors, finite points with no mesh near them are warnings.
    struct Case {
        const char* what;
        Vec3 target;
        LogLevel level;
        const char* text;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"NaN", {nan, 0.0f, 0.0f}, LogLevel::Error, "the destination must be a finite point"},
        {"infinite",
         {std::numeric_limits<float>::infinity(), 0.0f, 0.0f},
         LogLevel::Error,
         "the destination must be a finite point"},
        {"off the mesh", {100.0f, 0.0f, 100.0f}, LogLevel::Warning, "no navigation mesh near the destination"},
        {"far below the mesh", {0.0f, -50.0f, 0.0f}, LogLevel::Warning, "no navigation mesh near the destination"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshAgent& a = agent({-6.0f, 0.0f, 0.0f});
        ASSERT_TRUE(a.setDestination({6.0f, 0.0f, 0.0f}));
        // 0.4 s of speeding up at 8 m/s^2 gives about 3.2 m/s, so the zero velocity checked below
        // comes from the refused request and not from an agent that never moved.
        frames(20, kDt);
        ASSERT_GT(a.velocity().magnitude(), 0.5f);
        log.clear();
        EXPECT_FALSE(a.setDestination(c.target));
        EXPECT_TRUE(log.hasContaining(c.level, c.text));
        // A refused request also drops the earlier path and the speed, at once and without a frame
        // in between.
        EXPECT_FALSE(a.hasPath());
        EXPECT_TRUE(nearVec(a.velocity(), Vec3::zero(), 1e-6f));
        const Vec3 stoppedAt = a.transform().position();
        frames(10, kDt);
        EXPECT_TRUE(nearVec(a.transform().position(), stoppedAt, 1e-5f)) << "a stopped agent stays";
        // Frees the start point for the next case's agent. It has to come last, as it ends the
        // life of the component that the reference names.
        world().destroyNow(a.gameObject());
    }
}

TEST_F(NavAgent, AnAgentOffTheMeshRefusesRequestsUntilItIsMovedOntoIt) {
    floor(-10.0f, 10.0f, -5.0f, 5.0f);
    ASSERT_GT(bakeAndLoad(), 0);
    NavMeshAgent& a = agent({100.0f, 0.0f, 100.0f});
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "not close enough to a navigation mesh"));
    EXPECT_FALSE(a.setDestination({0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "\"setDestination\" can only be called on an active agent"));
    NavMeshPath path;
    EXPECT_FALSE(a.calculatePath({0.0f, 0.0f, 0.0f}, path));
    frames(5, kDt);
    EXPECT_TRUE(nearVec(a.transform().position(), {100.0f, 0.0f, 100.0f}, 1e-6f)) << "it does not move";

    a.transform().setPosition({-5.0f, 0.0f, 0.0f});
    // The agent takes up the object's new position when a frame runs; it needs no call of its own
    // to get onto the mesh.
    frame(kDt);
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_TRUE(a.setDestination({5.0f, 0.0f, 0.0f}));
}

TEST_F(NavAgent, AnAgentWhoseMeshIsUnloadedStops) {
    floor(-10.0f, 10.0f, -5.0f, 5.0f);
    const int mesh = bakeAndLoad();
    ASSERT_GT(mesh, 0);
    NavMeshAgent& a = agent({-6.0f, 0.0f, 0.0f});
    ASSERT_TRUE(a.setDestination({6.0f, 0.0f, 0.0f}));
    frames(30, kDt);
    ASSERT_TRUE(nav().removeNavMesh(mesh));
    frame(kDt);
    EXPECT_TRUE(log.has(LogLevel::Warning, "NavMeshAgent: its navigation mesh was unloaded; it stops."));
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.hasPath());
    const Vec3 stoppedAt = a.transform().position();
    frames(10, kDt);
    EXPECT_TRUE(nearVec(a.transform().position(), stoppedAt, 1e-6f));
    EXPECT_FALSE(a.setDestination({6.0f, 0.0f, 0.0f}));
    // A new mesh takes it back.
    ASSERT_GT(bakeAndLoad(), 0);
    // The test neither runs a frame nor touches the agent between the load and this check. The old
    // path was lost with the old mesh, so the destination has to be set again.
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_TRUE(a.setDestination({6.0f, 0.0f, 0.0f}));
}

TEST_F(NavAgent, WithoutPositionSyncItOnlySimulates) {
    floor(-10.0f, 10.0f, -5.0f, 5.0f);
    ASSERT_GT(bakeAndLoad(), 0);
    NavMeshAgent& a = agent({-6.0f, 0.0f, 0.0f});
    a.updatePosition = false;
    a.updateRotation = false;
    ASSERT_TRUE(a.setDestination({6.0f, 0.0f, 0.0f}));
    // One second: speeding up for 0.44 s covers about 0.77 m and the other 0.56 s at 3.5 m/s about
    // 1.97 m, some 2.7 m in all. That is past the 2 m required below and still far from where
    // braking starts.
    frames(50, kDt);
    EXPECT_TRUE(nearVec(a.transform().position(), {-6.0f, 0.0f, 0.0f}, 1e-6f));
    EXPECT_TRUE(nearVec(a.transform().rotation() * Vec3::forward(), Vec3::forward(), 1e-6f));
    EXPECT_GT(a.nextPosition().x, -6.0f + 2.0f);
    // It heads for its steering target at full speed.
    EXPECT_TRUE(nearVec(a.steeringTarget(), {6.0f, 0.0f, 0.0f}, 0.01f));
    EXPECT_TRUE(nearVec(a.desiredVelocity(), {a.speed, 0.0f, 0.0f}, 0.01f));
    EXPECT_TRUE(nearVec(a.velocity(), {a.speed, 0.0f, 0.0f}, 0.01f));
}

TEST_F(NavAgent, PositionSyncMovesAndTurnsTheObject) {
    floor(-10.0f, 10.0f, -10.0f, 10.0f);
    ASSERT_GT(bakeAndLoad(), 0);
    NavMeshAgent& a = agent({0.0f, 0.0f, 0.0f});
    a.baseOffset = 1.0f;
    a.angularSpeed = 90.0f;
    ASSERT_TRUE(a.setDestination({8.0f, 0.0f, 0.0f}));
    frame(kDt);
    EXPECT_NEAR(a.transform().position().y, 1.0f, 1e-4f) << "the object stands baseOffset above the mesh";
    // Turning from +z to +x takes 90 degrees at 90 degrees per second: about
    // 50 frames, never faster.
    frames(24, kDt);
    // With the single frame before, 25 frames or 0.5 s have passed, so 45 of the 90 degrees are
    // done and 45 are left.
    const float halfway = angle(a.transform().forward(), Vec3::right());
    EXPECT_GT(halfway, 40.0f);
    EXPECT_LT(halfway, 50.0f);
    frames(30, kDt);
    // 55 frames are 1.1 s, enough for 99 degrees, so the turn is complete and must not have gone
    // past its target.
    EXPECT_LT(angle(a.transform().forward(), Vec3::right()), 1.0f);
}

TEST_F(NavAgent, ADisabledAgentIsOffTheMeshAndStill) {
    floor(-10.0f, 10.0f, -5.0f, 5.0f);
    ASSERT_GT(bakeAndLoad(), 0);
    NavMeshAgent& a = agent({-6.0f, 0.0f, 0.0f});
    ASSERT_TRUE(a.setDestination({6.0f, 0.0f, 0.0f}));
    frames(10, kDt);
    a.setEnabled(false);
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.hasPath());
    // The agent is gone from the navigation system's count as soon as it is disabled, before
    // another frame runs.
    EXPECT_EQ(nav().agentCount(), 0u);
    const Vec3 at = a.transform().position();
    frames(20, kDt);
    EXPECT_TRUE(nearVec(a.transform().position(), at, 1e-6f));
    a.setEnabled(true);
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_FALSE(a.hasPath()) << "enabling starts without a path";
    EXPECT_TRUE(a.setDestination({6.0f, 0.0f, 0.0f}));
}

TEST_F(NavAgent, IsStoppedBrakesOnThePathAndResumes) {
    floor(-10.0f, 10.0f, -5.0f, 5.0f);
    ASSERT_GT(bakeAndLoad(), 0);
    NavMeshAgent& a = agent({-8.0f, 0.0f, 0.0f});
    ASSERT_TRUE(a.setDestination({8.0f, 0.0f, 0.0f}));
    frames(40, kDt);
    a.isStopped = true;
    // Braking from 3.5 m/s at 8 m/s^2 takes 0.44 s.
    frames(23, kDt);
    EXPECT_TRUE(nearVec(a.velocity(), Vec3::zero(), 1e-5f));
    // Unlike a refused request, isStopped keeps the path, so clearing the flag is enough to go on.
    // The 23 frames are 0.46 s, just over the 21.9 frames that braking needs.
    EXPECT_TRUE(a.hasPath());
    EXPECT_TRUE(nearVec(a.desiredVelocity(), Vec3::zero(), 1e-6f));
    a.isStopped = false;
    EXPECT_GT(walk(a), 0);
    EXPECT_TRUE(nearVec(a.transform().position(), {8.0f, 0.0f, 0.0f}, 0.05f));
}

TEST_F(NavAgent, SamplePathPositionStopsEarlyWhereThePathEntersWater) {
    floor(-10.0f, 2.0f, -5.0f, 5.0f);
    GameObject& water = floor(2.0f, 4.0f, -5.0f, 5.0f, "WaterFloor");
    // The modifier must be there before the bake, which writes the areas into the mesh.
    water.addComponent<NavMeshModifier>().area = nav().areaFromName("Water");
    floor(4.0f, 10.0f, -5.0f, 5.0f, "FarShore");
    ASSERT_GT(bakeAndLoad(), 0);
    NavMeshAgent& a = agent({-4.0f, 0.0f, 0.0f});
    ASSERT_TRUE(a.setDestination({8.0f, 0.0f, 0.0f}));
    const std::uint32_t waterBit = 1u << nav().areaFromName("Water");
    const std::uint32_t walkableBit = 1u << nav().areaFromName("Walkable");

    // The mask lists the areas the sample may cross. No frame has run, so the agent is still at x
    // = -4 and the water starts 6 m ahead: the 50 m asked for are cut there. The mask returned
    // names the area that stopped the sample, not the one before it.
    const NavMeshPathSample dry = a.samplePathPosition(kAllNavAreas & ~waterBit, 50.0f);
    EXPECT_TRUE(dry.stoppedEarly);
    EXPECT_NEAR(dry.position.x, 2.0f, 0.3f);
    EXPECT_EQ(dry.mask, waterBit);
    EXPECT_NEAR(dry.distance, 6.0f, 0.3f);

    const NavMeshPathSample ahead = a.samplePathPosition(kAllNavAreas, 3.0f);
    EXPECT_FALSE(ahead.stoppedEarly);
    EXPECT_TRUE(nearVec(ahead.position, {-1.0f, 0.0f, 0.0f}, 0.05f));
    EXPECT_EQ(ahead.mask, walkableBit);
    EXPECT_FLOAT_EQ(ahead.distance, 3.0f);

    // 7 m lead from x = -4 to x = 3, the middle of the water strip between 2 and 4.
    const NavMeshPathSample inWater = a.samplePathPosition(kAllNavAreas, 7.0f);
    EXPECT_FALSE(inWater.stoppedEarly);
    EXPECT_EQ(inWater.mask, waterBit);

    // Asking for more than the path holds ends at the destination after 12 m. That does not count
    // as stopping early, which is about areas outside the mask.
    const NavMeshPathSample end = a.samplePathPosition(kAllNavAreas, 100.0f);
    EXPECT_FALSE(end.stoppedEarly);
    EXPECT_TRUE(nearVec(end.position, {8.0f, 0.0f, 0.0f}, 0.05f));
    EXPECT_EQ(end.mask, walkableBit);
    EXPECT_NEAR(end.distance, 12.0f, 0.05f);

    // Without a path it reports where it stands.
    a.resetPath();
    // The mask allows only water while the agent stands on walkable ground, yet nothing is
    // reported as stopped early, as there is no path to follow.
    const NavMeshPathSample here = a.samplePathPosition(waterBit, 10.0f);
    EXPECT_FALSE(here.stoppedEarly);
    EXPECT_TRUE(nearVec(here.position, a.nextPosition(), 1e-6f));
    EXPECT_EQ(here.mask, walkableBit);
}

TEST_F(NavAgent, WarpingAndMovingTheObjectPutTheAgentThere) {
    twoRooms();
    ASSERT_GT(bakeAndLoad(), 0);
    NavMeshAgent& a = agent({-6.0f, 0.0f, -3.0f});
    ASSERT_TRUE(a.setDestination({-6.0f, 0.0f, 3.0f}));
    frames(10, kDt);
    EXPECT_TRUE(a.warp({6.0f, 0.0f, 3.0f}));
    EXPECT_FALSE(a.hasPath());
    EXPECT_TRUE(nearVec(a.transform().position(), {6.0f, 0.0f, 3.0f}, 1e-4f));
    // This point is off the mesh, and the failed warp leaves the agent where the first one put it.
    EXPECT_FALSE(a.warp({60.0f, 0.0f, 3.0f}));
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "to warp to"));
    EXPECT_TRUE(nearVec(a.nextPosition(), {6.0f, 0.0f, 3.0f}, 1e-4f));

    // Someone else moves the object mid-walk: the agent goes on from there.
    ASSERT_TRUE(a.setDestination({6.0f, 0.0f, -3.0f}));
    frames(10, kDt);
    a.transform().setPosition({-6.0f, 0.0f, -3.0f});
    const int frames = walk(a, 1000);
    // From its old place the agent had at most 6 m to go, about 2.2 s or 108 frames. From the new
    // one the straight line alone is 12 m, at least 3.4 s or 171 frames, so 150 tells the two
    // apart.
    ASSERT_GT(frames, 150) << "it walked from the new place, through the door";
    EXPECT_TRUE(nearVec(a.transform().position(), {6.0f, 0.0f, -3.0f}, 0.05f));
}

TEST_F(NavAgent, AnAgentPushedEveryFrameFollowsThePushAndStillArrives) {
    twoRooms();
    ASSERT_GT(bakeAndLoad(), 0);
    NavMeshAgent& a = agent({-6.0f, 0.0f, -3.0f});
    ASSERT_TRUE(a.setDestination({6.0f, 0.0f, -3.0f}));
    // Pushed sideways at 1 m/s for the first two seconds of its walk.
    for (int i = 0; i < 1000 && a.hasPath(); ++i) {
        // 0.02 m in a frame of 0.02 s is the 1 m/s. After 100 frames the position is still written
        // back, but unchanged.
        const Vec3 pushed = a.transform().position() + Vec3(0.0f, 0.0f, i < 100 ? 0.02f : 0.0f);
        a.transform().setPosition(pushed);
        frame(kDt);
        if (!a.hasPath()) break;
        // The step starts from where it was pushed to: at most one step of
        // speed away from it.
        ASSERT_LT(distance(a.nextPosition(), pushed), a.speed * kDt + 1e-3f) << "frame " << i;
    }
    // Tells an arrival from a loop that ran out of its 1000 frames.
    EXPECT_FALSE(a.hasPath());
    EXPECT_TRUE(nearVec(a.transform().position(), {6.0f, 0.0f, -3.0f}, 0.05f));
}

// Pushed through the wall, the agent plans again from the other side.
TEST_F(NavAgent, AnAgentPushedThroughAWallPlansAgainFromThere) {
    twoRooms();
    ASSERT_GT(bakeAndLoad(), 0);
    NavMeshAgent& a = agent({-2.0f, 0.0f, -3.0f});
    ASSERT_TRUE(a.setDestination({-2.0f, 0.0f, 3.0f}));
    frame(kDt);
    a.transform().setPosition({1.5f, 0.0f, -3.0f});
    frame(kDt);
    EXPECT_GT(a.nextPosition().x, 1.0f) << "it was not held back by the wall";
    // The straight line from (1.5, -3) to (-2, 3) is already 6.95 m, while the first plan, on one
    // side of the wall, was 6 m long. A figure above 6 therefore belongs to a path planned from
    // the new place.
    EXPECT_GT(a.remainingDistance(), 6.0f) << "the way back leads through the door";
    EXPECT_GT(walk(a), 0);
    EXPECT_TRUE(nearVec(a.transform().position(), {-2.0f, 0.0f, 3.0f}, 0.05f));
}

TEST_F(NavAgent, ACalculatedPathCanBeGivenToTheAgent) {
    twoRooms();
    ASSERT_GT(bakeAndLoad(), 0);
    NavMeshAgent& a = agent({-6.0f, 0.0f, -3.0f});
    NavMeshPath path;
    ASSERT_TRUE(a.calculatePath({6.0f, 0.0f, -3.0f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_TRUE(nearVec(path.corners.front(), {-6.0f, 0.0f, -3.0f}, 1e-4f));
    EXPECT_FALSE(a.hasPath()) << "calculating does not take the path";
    ASSERT_TRUE(a.setPath(path));
    EXPECT_TRUE(a.hasPath());
    EXPECT_TRUE(nearVec(a.destination(), {6.0f, 0.0f, -3.0f}, 1e-4f));
    // The first corner is the agent's own position, so the second is the first one to head for.
    EXPECT_TRUE(nearVec(a.steeringTarget(), path.corners[1], 1e-4f));
    EXPECT_GT(walk(a), 0);
    EXPECT_TRUE(nearVec(a.transform().position(), {6.0f, 0.0f, -3.0f}, 0.05f));

    // A path made elsewhere is planned again from where the agent is.
    const NavMeshPath other = nav().calculatePath({-6.0f, 0.0f, -3.0f}, {-6.0f, 0.0f, 3.0f});
    ASSERT_TRUE(a.setPath(other));
    // The path given starts at x = -6 while the agent now stands at x = 6: its end is kept and its
    // start is replaced.
    EXPECT_TRUE(nearVec(a.path().corners.front(), a.nextPosition(), 1e-4f));
    EXPECT_TRUE(nearVec(a.path().corners.back(), {-6.0f, 0.0f, 3.0f}, 1e-4f));
    // An empty path is refused, and the path the agent was following goes with it.
    EXPECT_FALSE(a.setPath(NavMeshPath{}));
    EXPECT_FALSE(a.hasPath());
}

TEST_F(NavAgent, ACopyTakesTheSettingsAndGetsOnTheMeshByItself) {
    floor(-10.0f, 10.0f, -5.0f, 5.0f);
    ASSERT_GT(bakeAndLoad(), 0);
    NavMeshAgent& a = agent({-6.0f, 0.0f, 0.0f});
    a.speed = 5.0f;
    a.stoppingDistance = 1.5f;
    ASSERT_TRUE(a.setDestination({6.0f, 0.0f, 0.0f}));
    // The original has a path when it is copied, which shows that the settings go over and the
    // path does not.
    GameObject& copy = world().instantiate(a.gameObject(), Vec3{-6.0f, 0.0f, 3.0f}, Quat::identity());
    NavMeshAgent* b = copy.get<NavMeshAgent>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->speed, 5.0f);
    EXPECT_EQ(b->stoppingDistance, 1.5f);
    EXPECT_FALSE(b->hasPath());
    frame(kDt);
    EXPECT_TRUE(b->isOnNavMesh());
    EXPECT_NEAR(b->nextPosition().z, 3.0f, 1e-4f);
    EXPECT_EQ(nav().agentCount(), 2u);
}

}  // namespace
}  // namespace engine::testkit
