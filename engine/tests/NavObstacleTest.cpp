/*
 * Exercises obstacles that cut their box footprint, widened by the agent radius, out of a loaded
 * mesh. Most tests bake an open floor, place an obstacle and probe the result with short-range
 * position samples or with paths. Switching, enabling, deactivating or destroying an obstacle
 * shows in the next query, while a change of its transform needs a frame first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/navigation/NavMeshAgent.hpp"
#include "engine/navigation/NavMeshObstacle.hpp"
#include "engine/tests/NavFixture.hpp"

namespace engine::testkit {
namespace {

constexpr float kDt = 0.02f;

class NavObstacle : public NavTest {
protected:
    // A 20 m square open floor, baked and loaded.
    void openFloor() {
        floor(-10.0f, 10.0f, -10.0f, 10.0f);
        ASSERT_GT(bakeAndLoad(), 0);
    }

    // Turns off the wait for standing still before carving is set, so tests see the cut without
    // running frames. The size is the full extent: 2 m along x reaches 1 m either side of the
    // centre.
    NavMeshObstacle& obstacle(Vec3 center, Vec3 size, bool carving = true) {
        GameObject& o = object("Obstacle");
        o.transform().setPosition(center);
        NavMeshObstacle& ob = o.addComponent<NavMeshObstacle>();
        ob.setSize(size);
        ob.carveOnlyStationary = false;
        ob.setCarving(carving);
        return ob;
    }

    // Least distance from the path to the box footprint [x0, x1] x [z0, z1],
    // measured at points every 5 cm along it (0 when it crosses the box).
    static float clearance(const NavMeshPath& path, float x0, float x1, float z0, float z1) {
        // This value survives when the path has fewer than two corners and would pass a
        // greater-than check, so callers check the path's status first.
        float best = 1e9f;
        for (std::size_t i = 1; i < path.corners.size(); ++i) {
            const Vec3 a = path.corners[i - 1], b = path.corners[i];
            // At least one step avoids dividing by zero when two corners coincide. The count is
            // truncated: 0.12 m gives 2 steps of 6 cm.
            const int steps = std::max(1, static_cast<int>(distance(a, b) / 0.05f));
            for (int s = 0; s <= steps; ++s) {
                const Vec3 p = lerp(a, b, static_cast<float>(s) / static_cast<float>(steps));
                // At most one of the two differences is positive, and 0 wins inside the interval.
                // For [-1, 1], p.x = -1.5 gives 0.5 and p.x = 0.3 gives 0.
                const float dx = std::max({x0 - p.x, 0.0f, p.x - x1});
                const float dz = std::max({z0 - p.z, 0.0f, p.z - z1});
                best = std::min(best, std::sqrt(dx * dx + dz * dz));
            }
        }
        return best;
    }

    // The 5 cm reach keeps the sample from snapping to the rim of a cut, so a point well inside a
    // hole counts as not walkable.
    bool walkable(Vec3 p) { return nav().samplePosition(p, 0.05f).has_value(); }
};

TEST_F(NavObstacle, APathGoesAroundANewObstacleAndStraightAgainOnceItIsGone) {
    openFloor();
    const Vec3 from{-8.0f, 0.0f, 0.0f}, to{8.0f, 0.0f, 0.0f};
    EXPECT_EQ(nav().calculatePath(from, to).corners.size(), 2u);

    NavMeshObstacle& box = obstacle({0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 4.0f});
    EXPECT_TRUE(box.isCarving());
    const NavMeshPath around = nav().calculatePath(from, to);
    ASSERT_EQ(around.status, NavMeshPathStatus::Complete);
    EXPECT_GT(around.corners.size(), 2u);
    // The path keeps about the agent radius from the box (less a voxel).
    EXPECT_GT(clearance(around, -1.0f, 1.0f, -2.0f, 2.0f), 0.5f - 0.3f);
    EXPECT_FALSE(walkable({0.0f, 0.0f, 0.0f}));

    // No frame runs between this and the queries below. The reference dangles from here on and
    // must not be used again.
    world().destroyNow(box);
    EXPECT_EQ(nav().calculatePath(from, to).corners.size(), 2u) << "removing it restores the floor at once";
    EXPECT_TRUE(walkable({0.0f, 0.0f, 0.0f}));
}

TEST_F(NavObstacle, CarvingCanBeSwitchedAndDisablingTakesTheCutBack) {
    openFloor();
    NavMeshObstacle& box = obstacle({0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, false);
    EXPECT_FALSE(box.isCarving());
    EXPECT_TRUE(walkable({0.0f, 0.0f, 0.0f})) << "without carving it changes nothing";
    box.setCarving(true);
    EXPECT_TRUE(box.isCarving());
    EXPECT_FALSE(walkable({0.0f, 0.0f, 0.0f}));
    box.setEnabled(false);
    EXPECT_FALSE(box.isCarving());
    EXPECT_TRUE(walkable({0.0f, 0.0f, 0.0f}));
    box.setEnabled(true);
    EXPECT_FALSE(walkable({0.0f, 0.0f, 0.0f}));
    box.gameObject().setActive(false);
    EXPECT_TRUE(walkable({0.0f, 0.0f, 0.0f}));
}

TEST_F(NavObstacle, TheCutTurnsWithTheBox) {
    openFloor();
    // A 6 m x 1 m bar along x, then turned 90 degrees about y (along z).
    NavMeshObstacle& bar = obstacle({0.0f, 1.0f, 0.0f}, {6.0f, 2.0f, 1.0f});
    struct Probe {
        Vec3 point;
        bool alongX, alongZ;  // walkable with the bar along x, along z
    };
    // The cut reaches 3 + 0.5 = 3.5 m along the bar and 0.5 + 0.5 = 1 m across it. So 2.5 m is
    // blocked lengthwise but free crosswise, and 4 m is free both ways.
    const Probe probes[] = {
        {{2.5f, 0.0f, 0.0f}, false, true},  {{0.0f, 0.0f, 2.5f}, true, false},
        {{0.0f, 0.0f, 0.0f}, false, false}, {{0.0f, 0.0f, 1.5f}, true, false},  // beyond the half width and the radius
        {{4.0f, 0.0f, 0.0f}, true, true},                                       // beyond the half length and the radius
    };
    for (const Probe& p : probes)
        EXPECT_EQ(walkable(p.point), p.alongX) << "along x at " << p.point.x << ", " << p.point.z;
    bar.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    // The new rotation reaches the mesh in the navigation step of this frame, so probing before it
    // would still see the old cut.
    frame(kDt);
    for (const Probe& p : probes)
        EXPECT_EQ(walkable(p.point), p.alongZ) << "along z at " << p.point.x << ", " << p.point.z;
    // Turned by 45 degrees its length runs along its turned x axis, (1, 0, -1).
    bar.transform().setEulerAngles({0.0f, 45.0f, 0.0f});
    frame(kDt);
    // Both points lie about 2.55 m from the centre. The first is on the bar's axis, within its 3 m
    // half length; the second is square to it, well past the 1 m the cut reaches.
    EXPECT_FALSE(walkable({1.8f, 0.0f, -1.8f}));
    EXPECT_TRUE(walkable({1.8f, 0.0f, 1.8f}));
}

TEST_F(NavObstacle, AMovingObstacleCutsAgainWhereItIs) {
    openFloor();
    NavMeshObstacle& box = obstacle({-4.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    EXPECT_FALSE(walkable({-4.0f, 0.0f, 0.0f}));
    box.transform().setPosition({4.0f, 1.0f, 0.0f});
    EXPECT_FALSE(walkable({-4.0f, 0.0f, 0.0f})) << "a move carves in the next navigation step";
    frame(kDt);
    EXPECT_TRUE(walkable({-4.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(walkable({4.0f, 0.0f, 0.0f}));
    // Moves shorter than the threshold keep the cut where it was.
    box.carvingMoveThreshold = 1.0f;
    // This is 0.8 m from the cut's centre, under the threshold. A fresh cut here would start at
    // 4.8 - 1.5 = 3.3 and leave x = 2.9 free.
    box.transform().setPosition({4.8f, 1.0f, 0.0f});
    frame(kDt);
    EXPECT_FALSE(walkable({2.9f, 0.0f, 0.0f})) << "still cut at x = 4: from 2.5 to 5.5 with the radius";
    // Only 0.4 m from the last position but 1.2 m from the cut at x = 4, which is what the
    // threshold is measured from. The new cut spans 3.7 to 6.7.
    box.transform().setPosition({5.2f, 1.0f, 0.0f});
    frame(kDt);
    EXPECT_TRUE(walkable({2.9f, 0.0f, 0.0f}));
    EXPECT_FALSE(walkable({6.0f, 0.0f, 0.0f}));
}

TEST_F(NavObstacle, AStationaryOnlyObstacleCutsOnceItHasStoodStill) {
    openFloor();
    NavMeshObstacle& box = obstacle({-4.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    box.carveOnlyStationary = true;
    // Ten moves of 0.5 m, one before each frame, end at x = 1, so the obstacle is never seen
    // standing still.
    for (int i = 0; i < 10; ++i) {
        box.transform().setPosition({-4.0f + 0.5f * static_cast<float>(i + 1), 1.0f, 0.0f});
        frame(kDt);
    }
    EXPECT_FALSE(box.isCarving()) << "moving";
    EXPECT_TRUE(walkable({-4.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(walkable({1.0f, 0.0f, 0.0f}));
    // carvingTimeToStationary (0.5 s) later it cuts where it stands.
    frames(20, kDt);
    EXPECT_FALSE(box.isCarving());
    // Twenty still frames made 0.40 s, short of the limit; six more make 0.52 s, just past it.
    frames(6, kDt);
    EXPECT_TRUE(box.isCarving());
    EXPECT_FALSE(walkable({1.0f, 0.0f, 0.0f}));
}

TEST_F(NavObstacle, ABoxHangingHigherThanAnAgentDoesNotBlock) {
    openFloor();
    obstacle({0.0f, 3.0f, 0.0f}, {2.0f, 1.0f, 2.0f});  // bottom at 2.5 m, agents are 2 m tall
    EXPECT_TRUE(walkable({0.0f, 0.0f, 0.0f}));
    obstacle({4.0f, 2.4f, 0.0f}, {2.0f, 1.0f, 2.0f});  // bottom at 1.9 m
    EXPECT_FALSE(walkable({4.0f, 0.0f, 0.0f}));
}

TEST_F(NavObstacle, AnObstacleAddedBeforeTheMeshIsLoadedCutsIt) {
    floor(-10.0f, 10.0f, -10.0f, 10.0f);
    // Baking and loading are kept apart here so that the obstacle can be added between them.
    auto data = nav().bake(*scene);
    ASSERT_TRUE(data);
    NavMeshObstacle& box = obstacle({0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    EXPECT_FALSE(box.isCarving()) << "no mesh to cut yet";
    ASSERT_GT(nav().addNavMesh(std::move(*data)), 0);
    EXPECT_TRUE(box.isCarving());
    EXPECT_FALSE(walkable({0.0f, 0.0f, 0.0f}));
}

TEST_F(NavObstacle, AWalkingAgentGoesAroundAnObstaclePutInItsWay) {
    openFloor();
    GameObject& o = object("Agent");
    o.transform().setPosition({-8.0f, 0.0f, 0.5f});
    NavMeshAgent& agent = o.addComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.setDestination({8.0f, 0.0f, 0.5f}));
    frames(30, kDt);
    // The agent must still be short of the place where the obstacle goes, or the detour below
    // would prove nothing.
    ASSERT_LT(agent.nextPosition().x, -2.0f);
    // Spans z from -3 to 3, right across the agent's line at z = 0.5.
    obstacle({0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 6.0f});
    float closest = 1e9f;
    // The limit is 20 s of simulated time. An agent that gets stuck leaves the loop still holding
    // a path and fails the check after it.
    for (int i = 0; i < 1000 && agent.hasPath(); ++i) {
        frame(kDt);
        const Vec3 p = agent.nextPosition();
        // The same footprint distance as in clearance(), taken from where the agent really walked
        // instead of from its planned corners.
        const float dx = std::max({-1.0f - p.x, 0.0f, p.x - 1.0f});
        const float dz = std::max({-3.0f - p.z, 0.0f, p.z - 3.0f});
        closest = std::min(closest, std::sqrt(dx * dx + dz * dz));
    }
    EXPECT_FALSE(agent.hasPath());
    EXPECT_TRUE(nearVec(agent.nextPosition(), {8.0f, 0.0f, 0.5f}, 0.05f));
    EXPECT_GT(closest, 0.2f) << "it never walked into the box";
}

}  // namespace
}  // namespace engine::testkit
