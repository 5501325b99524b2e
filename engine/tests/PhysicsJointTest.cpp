/*
 * Builds small scenes of one or two bodies, attaches hinge, fixed and character joints, steps the
 * simulation and checks where the bodies end up. A joint's settings are made first and the joint
 * itself comes into being during a later step, so motion is read after stepping. Limits are judged
 * by the peak over all steps, since a body can overshoot and swing back before the loop ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CharacterJoint.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/FixedJoint.hpp"
#include "engine/physics/HingeJoint.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/tests/PhysicsFixture.hpp"

using namespace engine;
using testkit::near;

namespace {

class PhysicsJoint : public testkit::PhysicsTest {};

// Counts contact begins.
class Bumps : public Behaviour, public ContactListener {
public:
    int begins = 0;
    void onContactBegin(const Contact&) override { ++begins; }
};

TEST_F(PhysicsJoint, AHingeStaysWithinItsLimitsUntilTheyAreSwitchedOff) {
    Rigidbody& door = bodyBox("Door", {0.0f, 5.0f, 0.0f}, 1.0f, false, {1.0f, 2.0f, 0.1f});
    door.setAngularDrag(0.0f);
    HingeJoint& hinge = door.gameObject().addComponent<HingeJoint>();
    hinge.setAxis(Vec3::up());
    // The limits are in degrees. The peak may pass 30 by less than 3, which leaves room for the
    // solver's softness at the stop.
    hinge.setLimits({-30.0f, 30.0f});
    hinge.setUseLimits(true);
    EXPECT_FALSE(hinge.isBuilt()) << "made in the next step";
    float widest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        door.addTorque({0.0f, 0.2f, 0.0f});
        steps(1);
        widest = std::max(widest, hinge.angle());
    }
    EXPECT_TRUE(hinge.isBuilt());
    EXPECT_GT(hinge.angle(), 25.0f) << "a push about +y turns the hinge the positive way";
    EXPECT_LT(widest, 33.0f);
    EXPECT_TRUE(near(door.position(), {0.0f, 5.0f, 0.0f}, 0.01f)) << "turning about its anchor only";

    // The same push now carries the door past 45 degrees, which the old limit of 30 would have
    // prevented, so the change must reach a joint that is already built.
    hinge.setUseLimits(false);
    for (int i = 0; i < 30; ++i) {
        door.addTorque({0.0f, 0.2f, 0.0f});
        steps(1);
    }
    EXPECT_GT(hinge.angle(), 45.0f);
    EXPECT_LT(hinge.angle(), 120.0f);
}

TEST_F(PhysicsJoint, AHingedPendulumSwingsAboutItsAnchor) {
    Rigidbody& bob = bodyBox("Bob", {1.0f, 5.0f, 0.0f}, 1.0f, true, {0.2f, 0.2f, 0.2f});
    HingeJoint& hinge = bob.gameObject().addComponent<HingeJoint>();
    // The anchor is in the bob's own space: 1 - 1 = 0 puts the pivot at (0, 5, 0), with the bob
    // level beside it on an arm of length 1. The bottom of the arc is therefore y = 4.
    hinge.setAnchor({-1.0f, 0.0f, 0.0f});
    hinge.setAxis(Vec3::forward());
    float lowest = 5.0f;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        EXPECT_NEAR((bob.position() - Vec3(0.0f, 5.0f, 0.0f)).magnitude(), 1.0f, 0.02f);
        lowest = std::min(lowest, bob.position().y);
    }
    EXPECT_NEAR(lowest, 4.0f, 0.02f) << "it swung through the bottom of the arc";
    EXPECT_NEAR(bob.position().z, 0.0f, 1e-3f) << "in the hinge's plane";
}

TEST_F(PhysicsJoint, AFixedJointHoldsABodyAgainstGravity) {
    Rigidbody& sign = bodyBox("Sign", {0.0f, 3.0f, 0.0f});
    // With no connected body set, the joint pins the sign to the world where it stands.
    sign.gameObject().addComponent<FixedJoint>();
    steps(50);
    EXPECT_TRUE(near(sign.position(), {0.0f, 3.0f, 0.0f}, 0.01f));
    sign.gameObject().get<FixedJoint>()->setEnabled(false);
    steps(20);
    EXPECT_LT(sign.position().y, 2.5f) << "falls once the joint is gone";
}

TEST_F(PhysicsJoint, JoinedBodiesDoNotCollideWithEachOther) {
    Rigidbody& a = bodyBox("A", {0.0f, 5.0f, 0.0f}, 1.0f, false);
    Rigidbody& b = bodyBox("B", {0.8f, 5.0f, 0.0f}, 1.0f, false);  // overlapping
    Bumps& bumps = a.gameObject().addComponent<Bumps>();
    FixedJoint& joint = a.gameObject().addComponent<FixedJoint>();
    joint.setConnectedBody(&b);
    steps(20);
    EXPECT_EQ(bumps.begins, 0);
    EXPECT_NEAR(b.position().x - a.position().x, 0.8f, 0.01f) << "not pushed apart";
    // The boxes still overlap, so letting them collide starts a contact. Two steps must yield one
    // begin, as a lasting contact does not begin again.
    joint.setEnableCollision(true);
    steps(2);
    EXPECT_EQ(bumps.begins, 1);
}

TEST_F(PhysicsJoint, ASwingLimitHoldsALimbWithinItsCone) {
    Rigidbody& limb = bodyBox("Limb", {0.0f, 4.0f, 0.0f}, 1.0f, true, {0.2f, 2.0f, 0.2f});
    CharacterJoint& shoulder = limb.gameObject().addComponent<CharacterJoint>();
    shoulder.setAnchor({0.0f, 1.0f, 0.0f});  // the top end, at (0, 5, 0)
    shoulder.setAxis(Vec3::up());            // twist along the limb
    shoulder.setSwingAxis(Vec3::right());
    shoulder.setSwingLimits(20.0f, 20.0f);
    // This step builds the joint, so the shove that follows already meets the swing limits.
    steps(1);
    limb.setVelocity({4.0f, 0.0f, 0.0f});
    float widest = 0.0f;
    for (int i = 0; i < 80; ++i) {
        steps(1);
        // From the limb's centre to the anchor. Hanging straight down this equals up and the angle
        // is 0, so the angle to up is the swing itself.
        const Vec3 along = (Vec3(0.0f, 5.0f, 0.0f) - limb.position()).normalized();
        widest = std::max(widest, angle(along, Vec3::up()));
        EXPECT_NEAR((limb.position() - Vec3(0.0f, 5.0f, 0.0f)).magnitude(), 1.0f, 0.03f) << "the anchor holds";
    }
    EXPECT_GT(widest, 10.0f) << "it swung";
    EXPECT_LT(widest, 24.0f);
}

TEST_F(PhysicsJoint, AJointWaitsForItsBodies) {
    Rigidbody& a = bodyBox("A", {0.0f, 5.0f, 0.0f}, 1.0f, false);
    Rigidbody& b = bodyBox("B", {2.0f, 5.0f, 0.0f}, 1.0f, false);
    b.setEnabled(false);
    HingeJoint& hinge = a.gameObject().addComponent<HingeJoint>();
    hinge.setConnectedBody(&b);
    steps(2);
    EXPECT_FALSE(hinge.isBuilt()) << "the connected body is out of the world";
    b.setEnabled(true);
    steps(1);
    EXPECT_TRUE(hinge.isBuilt());
    // Deactivating the object takes the joint down at once, with no step in between.
    b.gameObject().setActive(false);
    EXPECT_FALSE(hinge.isBuilt());
    // A zero axis gives no direction to turn about and is met with a warning. It is the first of
    // the two counted below.
    hinge.setAxis(Vec3::zero());
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    object("Loose").addComponent<FixedJoint>();
    steps(3);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "needs a Rigidbody"));
    EXPECT_EQ(log.count(LogLevel::Warning), 2u) << "said once, not every step";
}

}  // namespace
