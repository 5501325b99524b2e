/*
 * Registers a three-bone ragdoll template once at start-up and drives fresh copies of it through
 * the physics fixture. The first test checks that a copy's joint is wired to the copy's own bones,
 * and that after one step the joint is built and the copy's bodies alone are counted. The second
 * switches a whole doll between kinematic, trigger and limp states and reads the outcome mainly
 * off the head, the last bone of the chain.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CharacterJoint.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Ragdoll.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/World.hpp"
#include "engine/tests/PhysicsFixture.hpp"

using namespace engine;

namespace {

// hips -> spine -> head, each bone a body with a box, the upper two jointed
// to the bone below.
void buildDoll(GameObject& root) {
    GameObject* parent = &root;
    Rigidbody* below = nullptr;
    const char* names[] = {"hips", "spine", "head"};
    for (int i = 0; i < 3; ++i) {
        GameObject& bone = parent->createChild(names[i]);
        // Positions are relative to the parent, so the bones stand 1.0, 1.5 and 2.0 above the
        // root.
        bone.transform().setLocalPosition({0.0f, i == 0 ? 1.0f : 0.5f, 0.0f});
        bone.addComponent<BoxCollider>().setSize({0.3f, 0.4f, 0.3f});
        Rigidbody& body = bone.addComponent<Rigidbody>();
        if (below) {
            CharacterJoint& joint = bone.addComponent<CharacterJoint>();
            joint.setConnectedBody(below);
            // Halfway to the bone below: the spine at 1.5 anchors at 1.25, in the middle of the
            // 0.1 gap between the two 0.4 tall boxes.
            joint.setAnchor({0.0f, -0.25f, 0.0f});
        }
        below = &body;
        parent = &bone;
    }
}

const bool g_dollRegistered = Templates::add("PhysicsTestDoll", buildDoll);

class PhysicsRagdoll : public testkit::PhysicsTest {};

TEST_F(PhysicsRagdoll, AnInstantiatedDollIsJointedToItsOwnBones) {
    ASSERT_TRUE(g_dollRegistered);
    GameObject* doll = world().instantiate("PhysicsTestDoll");
    ASSERT_NE(doll, nullptr);
    GameObject* spine = doll->findPath("hips/spine");
    ASSERT_NE(spine, nullptr);
    EXPECT_EQ(spine->get<CharacterJoint>()->connectedBody(), doll->findPath("hips")->get<Rigidbody>())
        << "the copy's joint points at the copy's bone";
    steps(1);
    EXPECT_TRUE(spine->get<CharacterJoint>()->isBuilt());
    EXPECT_EQ(physics().bodyCount(), 3u) << "the template itself is not simulated";
}

TEST_F(PhysicsRagdoll, TheWholeDollGoesKinematicOrTriggerAndBack) {
    GameObject* doll = world().instantiate("PhysicsTestDoll");
    ASSERT_NE(doll, nullptr);
    Rigidbody& head = *doll->findPath("hips/spine/head")->get<Rigidbody>();
    EXPECT_EQ(setKinematicRecursive(*doll, true), 3);
    const float startY = head.position().y;
    steps(20);
    EXPECT_EQ(head.position().y, startY) << "animated bones hold still";
    // The return value counts what was changed, not what was visited, so a repeated call gives 0.
    EXPECT_EQ(setKinematicRecursive(*doll, true), 0) << "nothing left to change";

    EXPECT_EQ(setTriggersRecursive(*doll, true), 3);
    EXPECT_TRUE(head.gameObject().get<BoxCollider>()->isTrigger());
    EXPECT_EQ(setTriggersRecursive(*doll, false), 3);

    EXPECT_EQ(setKinematicRecursive(*doll, false), 3);
    EXPECT_EQ(setVelocityRecursive(*doll, {0.0f, 0.0f, 2.0f}), 3);
    EXPECT_NEAR(head.velocity().z, 2.0f, 1e-5f);
    steps(20);
    EXPECT_LT(head.position().y, startY) << "limp bones fall";
    EXPECT_GT(head.position().z, 0.5f);

    doll->setLayerRecursive(13);
    EXPECT_EQ(setCollidersEnabledRecursive(*doll, false), 3);
    // No step runs in between, so disabling must take the colliders out at once.
    EXPECT_EQ(physics().colliderCount(), 0u);
}

}  // namespace
