/*
 * Tests the read side of navigation: paths, nearest-point samples and rays over baked meshes,
 * including area masks, area costs and several meshes at once. Each test builds floors and walls,
 * bakes and loads them, then queries. Expected edges lie the agent radius of 0.5 m inside the
 * floor or away from the wall, with tolerances for the voxels the bake works in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/navigation/NavMeshModifier.hpp"
#include "engine/tests/NavFixture.hpp"

namespace engine::testkit {
namespace {

class NavQuery : public NavTest {
protected:
    // Where the straight segment a-b crosses x = 0 (its z), if it does.
    static std::optional<float> crossingAtXZero(Vec3 a, Vec3 b) {
        // Zero counts as the positive side, so a corner exactly on x = 0 yields one crossing: -1
        // to 0 crosses, and 0 to 1 does not.
        if ((a.x < 0.0f) == (b.x < 0.0f) || a.x == b.x) return std::nullopt;
        // From (-6, z -3) to (2, z 1), t = 6 / 8 = 0.75 and the crossing is at z = -3 + 4 * 0.75 =
        // 0.
        const float t = -a.x / (b.x - a.x);
        return a.z + (b.z - a.z) * t;
    }
};

TEST_F(NavQuery, APathGoesThroughTheDoor) {
    twoRooms();
    ASSERT_GT(bakeAndLoad(), 0);
    // Both ends lie at z = -3, level with the south wall, so the straight line is blocked.
    const NavMeshPath path = nav().calculatePath({-6.0f, 0.0f, -3.0f}, {6.0f, 0.0f, -3.0f});
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u) << "the wall bends the path";
    EXPECT_TRUE(nearVec(path.corners.front(), {-6.0f, 0.0f, -3.0f}, 1e-4f));
    EXPECT_TRUE(nearVec(path.corners.back(), {6.0f, 0.0f, -3.0f}, 1e-4f));
    int crossings = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        if (auto z = crossingAtXZero(path.corners[i - 1], path.corners[i])) {
            ++crossings;
            // The door's half width of 1 m less the 0.5 m radius gives 0.5; the bound of 0.6
            // leaves 0.1 m for voxel rounding.
            EXPECT_LT(std::fabs(*z), 1.0f - 0.4f) << "the path keeps the agent radius from the door posts";
        }
    }
    // A second crossing would mean that the path doubles back through the wall line.
    EXPECT_EQ(crossings, 1);
    // The shortest way through the door, a little longer for the voxels.
    const float ideal = 2.0f * std::sqrt(5.3f * 5.3f + 2.5f * 2.5f) + 1.4f;
    EXPECT_GT(path.length(), ideal - 0.3f);
    EXPECT_LT(path.length(), ideal + 0.5f);
}

TEST_F(NavQuery, ADestinationOnAnotherIslandGivesAPartialPathToTheNearestPoint) {
    floor(-12.0f, -2.0f, -5.0f, 5.0f, "West");
    floor(2.0f, 12.0f, -5.0f, 5.0f, "East");
    ASSERT_GT(bakeAndLoad(), 0);
    const NavMeshPath path = nav().calculatePath({-8.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 2.0f});
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    ASSERT_GE(path.corners.size(), 2u);
    // The west floor ends at x = -2, less the radius -2.5. The point there closest to the
    // destination keeps its z of 2.
    EXPECT_NEAR(path.corners.back().x, -2.5f, 0.3f);
    EXPECT_NEAR(path.corners.back().z, 2.0f, 0.3f);
}

TEST_F(NavQuery, EndsOffTheMeshOrNotFiniteGiveNoPath) {
    floor(-10.0f, 10.0f, -5.0f, 5.0f);
    ASSERT_GT(bakeAndLoad(), 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Vec3 from, to;
        // Finite points that miss the mesh are an ordinary outcome and log nothing; non-finite
        // ones log one error.
        bool logged;
    };
    const Case cases[] = {
        {"start off the mesh", {50.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false},
        {"end off the mesh", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 50.0f}, false},
        {"end far above", {0.0f, 0.0f, 0.0f}, {0.0f, 30.0f, 0.0f}, false},
        {"NaN start", {nan, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true},
        {"infinite end", {0.0f, 0.0f, 0.0f}, {0.0f, std::numeric_limits<float>::infinity(), 0.0f}, true},
    };
    // Fills the path first, so that the first case below shows a failed query emptying a path that
    // held corners.
    NavMeshPath path = nav().calculatePath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        EXPECT_EQ(nav().calculatePath(c.from, c.to, kAllNavAreas, path), NavMeshPathStatus::Invalid);
        EXPECT_TRUE(path.corners.empty()) << "the reused path is cleared";
        EXPECT_EQ(log.count(LogLevel::Error), c.logged ? 1u : 0u);
    }
}

TEST_F(NavQuery, AreaMasksAndCostsChooseTheWay) {
    // A water channel across the floor at x in [-1, 1], dry only at its
    // north end (z > 6), where a bridge crosses it.
    floor(-10.0f, -1.0f, -10.0f, 10.0f, "West");
    floor(1.0f, 10.0f, -10.0f, 10.0f, "East");
    GameObject& channel = floor(-1.0f, 1.0f, -10.0f, 6.0f, "Channel");
    // The modifier has to be in place before the bake, since the area is part of what is baked.
    channel.addComponent<NavMeshModifier>().area = nav().areaFromName("Water");
    floor(-1.0f, 1.0f, 6.0f, 10.0f, "Bridge");
    ASSERT_GT(bakeAndLoad(), 0);
    const Vec3 from{-6.0f, 0.0f, -6.0f}, to{6.0f, 0.0f, -6.0f};
    const std::uint32_t water = nav().areaMask({"Water"});

    const NavMeshPath straight = nav().calculatePath(from, to);
    EXPECT_EQ(straight.status, NavMeshPathStatus::Complete);
    EXPECT_EQ(straight.corners.size(), 2u) << "all areas: straight through the water";

    // Where a path crosses the channel's middle line.
    auto crossing = [](const NavMeshPath& path) {
        // Without a crossing the result is -100, which fails the greater-than checks instead of
        // passing unnoticed.
        for (std::size_t i = 1; i < path.corners.size(); ++i)
            if (auto z = crossingAtXZero(path.corners[i - 1], path.corners[i])) return *z;
        return -100.0f;
    };
    const NavMeshPath dry = nav().calculatePath(from, to, kAllNavAreas & ~water);
    EXPECT_EQ(dry.status, NavMeshPathStatus::Complete);
    // The water ends at z = 6, so a dry path can cross the middle line only from about there
    // northwards.
    EXPECT_GT(crossing(dry), 6.0f - 0.26f) << "without water: over the bridge";

    // At 30 per metre the 2 m of water cost more than the 18 m detour over
    // the bridge, which then wins with water allowed too.
    nav().setAreaCost(nav().areaFromName("Water"), 30.0f);
    // The water alone now costs 2 * 30 = 60, while the whole way over the bridge is about 13 + 2 +
    // 13 = 28 m.
    EXPECT_GT(crossing(nav().calculatePath(from, to)), 6.0f - 0.26f);
    nav().setAreaCost(nav().areaFromName("Water"), 0.5f);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "an area cost must be a finite number of at least 1"));
    // The refused value leaves the earlier cost in force.
    EXPECT_EQ(nav().areaCost(nav().areaFromName("Water")), 30.0f);
}

TEST_F(NavQuery, SamplePositionFindsTheNearestPointWithinTheDistance) {
    floor(-5.0f, 5.0f, -5.0f, 5.0f);
    ASSERT_GT(bakeAndLoad(), 0);
    // The walkable edge is the floor's edge less the agent radius: x = 4.5.
    struct Case {
        Vec3 point;
        float maxDistance;
        bool found;
        Vec3 expected;
    };
    // Height counts towards the distance: the point 1.5 m above the floor is found within 2 m but
    // not within 1 m. The point at x = 6 is likewise 1.5 m from the edge at 4.5. A negative
    // distance finds nothing, even on the mesh.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.1f, true, {0.0f, 0.0f, 0.0f}},
        {{1.0f, 1.5f, 2.0f}, 2.0f, true, {1.0f, 0.0f, 2.0f}},
        {{1.0f, 1.5f, 2.0f}, 1.0f, false, {}},
        {{6.0f, 0.0f, 0.0f}, 2.0f, true, {4.5f, 0.0f, 0.0f}},
        {{6.0f, 0.0f, 0.0f}, 1.0f, false, {}},
        {{30.0f, 0.0f, 0.0f}, 5.0f, false, {}},
        {{0.0f, 0.0f, 0.0f}, -1.0f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "(" << c.point.x << ", " << c.point.y << ", " << c.point.z << ") within " << c.maxDistance);
        const auto hit = nav().samplePosition(c.point, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.found);
        if (!hit) continue;
        EXPECT_TRUE(nearVec(hit->position, c.expected, 0.26f));
        EXPECT_NEAR(hit->distance, distance(c.point, hit->position), 1e-4f);
        EXPECT_LE(hit->distance, c.maxDistance);
        EXPECT_EQ(hit->area, 0);
        // The mask is the bit of the area found: 1 << 0 for area 0.
        EXPECT_EQ(hit->mask, 1u);
        EXPECT_TRUE(nearVec(hit->normal, Vec3::up(), 1e-4f));
    }
    // Areas outside the mask are not found.
    EXPECT_FALSE(nav().samplePosition({0.0f, 0.0f, 0.0f}, 1.0f, nav().areaMask({"Water"})));
    EXPECT_FALSE(nav().samplePosition({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}, 1.0f));
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "samplePosition needs a finite point"));
}

TEST_F(NavQuery, ARaycastStopsAtTheEdgeOfTheMesh) {
    twoRooms();
    ASSERT_GT(bakeAndLoad(), 0);
    const auto blocked = nav().raycast({-5.0f, 0.0f, -3.0f}, {5.0f, 0.0f, -3.0f});
    ASSERT_TRUE(blocked);
    EXPECT_NEAR(blocked->position.x, -0.7f, 0.3f) << "the wall, less the agent radius";
    EXPECT_NEAR(blocked->position.z, -3.0f, 1e-3f);
    // The ray starts at x = -5 and runs along +x, so its length is the hit's x plus 5, about 4.3
    // m.
    EXPECT_NEAR(blocked->distance, blocked->position.x + 5.0f, 1e-3f);
    EXPECT_LT(blocked->normal.x, -0.9f) << "the edge faces back at the ray";
    EXPECT_EQ(blocked->area, 0);
    // An empty result means that the whole segment can be walked; a value means that something
    // stopped it.
    EXPECT_FALSE(nav().raycast({-5.0f, 0.0f, -3.0f}, {-5.0f, 0.0f, 3.0f})) << "open floor";
    EXPECT_FALSE(nav().raycast({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f})) << "through the door";
    // A start off the mesh counts as blocked at once, at distance 0 and with no area, so it cannot
    // be mistaken for open floor.
    const auto outside = nav().raycast({50.0f, 0.0f, 0.0f}, {60.0f, 0.0f, 0.0f});
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->distance, 0.0f);
    EXPECT_EQ(outside->area, -1);
}

TEST_F(NavQuery, WithoutAMeshNothingIsFound) {
    floor(-5.0f, 5.0f, -5.0f, 5.0f);
    EXPECT_EQ(nav().navMeshCount(), 0u);
    EXPECT_FALSE(nav().samplePosition({0.0f, 0.0f, 0.0f}, 10.0f));
    EXPECT_EQ(nav().calculatePath({-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}).status, NavMeshPathStatus::Invalid);
    // With no mesh loaded a ray reports a hit as well, in keeping with the rule that only an empty
    // result means a clear way.
    EXPECT_TRUE(nav().raycast({-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}));
    const int id = bakeAndLoad();
    ASSERT_GT(id, 0);
    EXPECT_EQ(nav().navMeshIds(), std::vector<int>{id});
    EXPECT_TRUE(nav().samplePosition({0.0f, 0.0f, 0.0f}, 1.0f));
    EXPECT_TRUE(nav().removeNavMesh(id));
    EXPECT_FALSE(nav().removeNavMesh(id));
    EXPECT_FALSE(nav().samplePosition({0.0f, 0.0f, 0.0f}, 1.0f));
}

TEST_F(NavQuery, QueriesUseTheMeshNearestToTheirStart) {
    floor(-5.0f, 5.0f, -5.0f, 5.0f, "Here");
    const int here = bakeAndLoad();
    GameObject& far = floor(95.0f, 105.0f, -5.0f, 5.0f, "There");
    // Taken out before the second bake so that the second mesh holds only the far floor.
    scene->findRoot("Here")->setActive(false);
    const int there = bakeAndLoad();
    // With both floors inactive the queries below rest on the loaded meshes alone, which do not
    // need their source objects.
    far.setActive(false);
    ASSERT_GT(here, 0);
    ASSERT_GT(there, 0);
    EXPECT_EQ(nav().navMeshCount(), 2u);
    EXPECT_EQ(nav().calculatePath({-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}).status, NavMeshPathStatus::Complete);
    EXPECT_EQ(nav().calculatePath({98.0f, 0.0f, 0.0f}, {102.0f, 0.0f, 0.0f}).status, NavMeshPathStatus::Complete);
    // The start picks the mesh around the origin, and the end lies some 95 m beyond it.
    EXPECT_EQ(nav().calculatePath({0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}).status, NavMeshPathStatus::Invalid)
        << "no path leads from one mesh to another";
}

}  // namespace
}  // namespace engine::testkit
