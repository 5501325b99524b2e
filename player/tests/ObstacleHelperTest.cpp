/*
 * Builds small scenes of boxes and checks what the obstacle probe makes of them: the class by
 * height, the wall point, the distances and the cases that count as no obstacle. In the scene
 * tests the boxes come first, then a frame runs, and then the probe looks from the origin along
 * +z. The last test needs no scene and checks only the order in which ray hits sort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "player/sensors/ObstacleHelper.hpp"
#include "player/sensors/RayHitComparer.hpp"

using namespace engine;
using Game::ObstacleHelper;
using Game::ObstacleType;

namespace {

class Obstacles : public testkit::EngineTest {
protected:
    // A box from its bottom corner's height up; x and z centred at `centre`.
    GameObject& box(const char* name, Vec3 centre, Vec3 size, Quat rotation = Quat::identity()) {
        GameObject& o = object(name);
        o.transform().setPosition(centre);
        o.transform().setRotation(rotation);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
    // Ground with its top at 0 and a ledge of `height` whose face is 1 m ahead (+z).
    void ledge(float height) {
        box("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
        // Centred at z 2 with a depth of 2, the ledge has its face at z 1. Centred at half its
        // height, it stands on the ground: a height of 1.2 spans 0 to 1.2.
        box("Ledge", {0.0f, height * 0.5f, 2.0f}, {4.0f, height, 2.0f});
        frame();
    }
    Game::Obstacle probe() {
        return ObstacleHelper::FindObstacle({0.0f, 0.0f, 0.0f}, Vec3::forward(), 3.0f, 3.0f, LayerMask());
    }
};

TEST_F(Obstacles, TheHeightAboveTheGroundGivesTheClass) {
    struct Row {
        float top;
        ObstacleType type;
    };
    // Each class includes its lower bound: 0.99 is still low and 1.0 is medium. From 3.0 up there
    // is no class at all.
    const Row rows[] = {{0.5f, ObstacleType::ObstacleLow},    {0.99f, ObstacleType::ObstacleLow},
                        {1.0f, ObstacleType::ObstacleMedium}, {1.49f, ObstacleType::ObstacleMedium},
                        {1.5f, ObstacleType::ObstacleHigh},   {2.99f, ObstacleType::ObstacleHigh},
                        {3.0f, ObstacleType::None},           {4.0f, ObstacleType::None}};
    frame();
    for (const Row& r : rows)
        EXPECT_EQ(ObstacleHelper::GetType({0.0f, 0.0f, 0.0f}, {0.0f, r.top, 1.0f}), r.type) << r.top;
}

TEST_F(Obstacles, ALedgeInFrontIsFoundWithItsTopAndWall) {
    ledge(1.2f);
    const Game::Obstacle o = probe();
    EXPECT_EQ(o.Type, ObstacleType::ObstacleMedium);
    EXPECT_NEAR(o.WallPoint.y, 1.2f, 1e-4f);
    EXPECT_NEAR(o.WallPoint.z, 1.25f, 1e-4f) << "a quarter metre past the face";
    EXPECT_NEAR(o.Distance, 1.0f, 1e-4f);
    // Height is not the ledge's own height but the drop from 3.5 to its top, here 2.3, so a taller
    // ledge gives a smaller value.
    EXPECT_NEAR(o.Height, 0.5f + 3.0f - 1.2f, 1e-4f) << "from the probe start, maxHeight above the wall hit";
    EXPECT_NEAR(o.WallNormal.z, -1.0f, 1e-4f);
}

TEST_F(Obstacles, ALedgeWithoutRoomOnTopIsNone) {
    ledge(1.2f);
    // The centre lies at 2.95 and the box is 0.5 thick, so its underside is at 2.7, which is 1.5
    // above the ledge top.
    box("Ceiling", {0.0f, 1.2f + 1.5f + 0.25f, 2.0f}, {4.0f, 0.5f, 2.0f});  // 1.5 m of space
    frame();
    EXPECT_EQ(probe().Type, ObstacleType::None);
}

TEST_F(Obstacles, ASlopeIsNoWallAndNothingAheadIsNone) {
    box("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    // A ramp whose surface normal has an up part of about 0.3 (tilted about 72.5 degrees).
    box("Ramp", {0.0f, 0.0f, 2.5f}, {4.0f, 0.2f, 6.0f}, Quat::fromEuler(-72.5f, 0.0f, 0.0f));
    frame();
    // This raycast proves that the ramp really is in the way, so the None below comes from its
    // slope and not from a miss.
    const std::vector<RaycastHit> hits = physics().raycastAll({0.0f, 0.5f, 0.0f}, Vec3::forward(), 3.0f);
    ASSERT_FALSE(hits.empty());
    EXPECT_NEAR(hits[0].normal.y, 0.3f, 0.01f);
    const Game::Obstacle o = probe();
    EXPECT_EQ(o.Type, ObstacleType::None);
    EXPECT_FLOAT_EQ(o.Distance, 0.0f) << "all zero";
    EXPECT_EQ(o.WallPoint, Vec3::zero());
}

TEST_F(Obstacles, TriggersAreNeitherWallsNorTops) {
    box("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    // Its face is at z 1, where ledge() puts its own, so only the trigger flag sets it apart from
    // a wall.
    box("Zone", {0.0f, 1.0f, 2.0f}, {4.0f, 2.0f, 2.0f}).get<BoxCollider>()->setIsTrigger(true);
    frame();
    EXPECT_FLOAT_EQ(probe().Distance, 0.0f);
}

TEST_F(Obstacles, RayHitsSortNearestFirst) {
    std::vector<RaycastHit> hits(3);
    hits[0].distance = 5.0f;
    hits[1].distance = 1.0f;
    hits[2].distance = 3.0f;
    // The comparer works in two ways: Compare() gives a negative, positive or zero result, and the
    // object itself serves std::sort as its ordering.
    const Game::RayHitComparer comparer;
    EXPECT_LT(comparer.Compare(hits[1], hits[0]), 0);
    EXPECT_GT(comparer.Compare(hits[0], hits[2]), 0);
    EXPECT_EQ(comparer.Compare(hits[2], hits[2]), 0);
    std::sort(hits.begin(), hits.end(), comparer);
    EXPECT_EQ(hits[0].distance, 1.0f);
    EXPECT_EQ(hits[2].distance, 5.0f);
}

}  // namespace
