/*
 * Checks two helpers on small scenes: copying the local poses of one hierarchy onto another, and
 * ordering transforms by their distance from the player.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/common/DistanceComparer.hpp"
#include "foundation/common/Utils.hpp"

using namespace engine;
using Game::GlobalComponent::Utils;

namespace {

class CopyingTransforms : public testkit::EngineTest {};

// Sets the local pose, which is what the copy is compared on. Yaw is in degrees.
void pose(GameObject& o, Vec3 p, float yaw, float s) {
    o.transform().setLocalPosition(p);
    o.transform().setLocalEulerAngles({0, yaw, 0});
    o.transform().setLocalScale({s, s, s});
}

TEST_F(CopyingTransforms, MatchingChildrenAreCopiedByIndexOrByName) {
    GameObject& ref = object("Reference");
    pose(ref, {1, 2, 3}, 90, 2);
    pose(ref.createChild("Hips"), {0, 1, 0}, 10, 1);
    pose(ref.createChild("Door"), {1, 0, 0}, 20, 1);
    // A grandchild shows that the copy goes down the hierarchy and not only over direct children.
    pose(ref.findChild("Hips")->createChild("Spine"), {0, 0.5f, 0}, 30, 1);
    pose(ref.createChild("Spoiler"), {9, 9, 9}, 40, 1);

    GameObject& car = object("Car");
    GameObject& door = car.createChild("Door");  // index 0 here, 1 in the reference: found by name
    GameObject& hips = car.createChild("Hips");
    GameObject& spine = hips.createChild("Spine");
    GameObject& extra = car.createChild("Extra");  // no reference: left alone
    // A pose unlike any in the reference, so a stray copy onto this child would show.
    pose(extra, {5, 5, 5}, 0, 1);

    Utils::CopyTransforms(ref.transform(), car.transform());
    EXPECT_EQ(car.transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(car.transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(car.transform().localRotation(), ref.transform().localRotation());
    EXPECT_EQ(hips.transform().localPosition(), (Vec3{0, 1, 0}));
    EXPECT_EQ(door.transform().localPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(spine.transform().localRotation(), Quat::fromEuler({0, 30, 0}));
    EXPECT_EQ(extra.transform().localPosition(), (Vec3{5, 5, 5}));
    EXPECT_EQ(car.findChild("Spoiler"), nullptr) << "nothing is created";
}

// From x = 4 the distances are 26, 9, 8 and 1 in the order of creation, which sorts to 5, 12, -5,
// 30. Measured from the origin, -5 would come before 12, so the player's position has to enter the
// comparison.
TEST_F(CopyingTransforms, TheDistanceComparerSortsNearestFirst) {
    std::vector<Transform*> npcs;
    for (float x : {30.0f, -5.0f, 12.0f, 5.0f}) {
        GameObject& o = object("Npc");
        o.transform().setPosition({x, 0, 0});
        npcs.push_back(&o.transform());
    }
    Game::DistanceComparer<Transform> comparer;
    comparer.playerPosition = {4, 0, 0};
    std::stable_sort(npcs.begin(), npcs.end(), comparer.Less());
    std::vector<float> xs;
    for (Transform* t : npcs) xs.push_back(t->position().x);
    EXPECT_EQ(xs, (std::vector<float>{5, 12, -5, 30}));
    // Compare gives zero for equal distances, below zero when the first is nearer and above zero
    // when it is farther.
    EXPECT_EQ(comparer.Compare(*npcs[0], *npcs[0]), 0);
    EXPECT_LT(comparer.Compare(*npcs[0], *npcs[1]), 0);
    EXPECT_GT(comparer.Compare(*npcs[3], *npcs[1]), 0);
}

}  // namespace
