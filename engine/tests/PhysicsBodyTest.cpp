/*
 * Tests how rigid bodies move, take forces, accept pose writes and own colliders. Tests place
 * bodies, advance the world with steps() of 0.02 s and compare the result with hand-computed
 * values; rays show where the physics world itself has a shape, apart from what the body reports.
 * Two timings recur: forces wait for the next step, while poses written through the body are
 * visible to the very next read. Changes made through a transform are generally read at the next
 * step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/tests/PhysicsFixture.hpp"

using namespace engine;
using testkit::near;

namespace {

class PhysicsBody : public testkit::PhysicsTest {};

TEST_F(PhysicsBody, AFallingBoxComesToRestOnTheGround) {
    ground(0.0f);
    Rigidbody& box = bodyBox("Box", {0.0f, 3.0f, 0.0f});
    steps(10);
    EXPECT_LT(box.position().y, 3.0f) << "it falls";
    EXPECT_LT(box.velocity().y, 0.0f);
    // Together with the first ten steps this is 3 s, enough to drop 2.5 m and settle with the
    // centre half a box above the ground.
    steps(140);
    EXPECT_NEAR(box.position().y, 0.5f, 0.02f) << "resting on the top face at 0";
    EXPECT_TRUE(near(box.velocity(), Vec3::zero(), 0.05f));
    EXPECT_NEAR(box.transform().position().y, box.position().y, 1e-6f) << "the transform carries the body's pose";
}

// Expected effect of one step under a given mode. Force and Impulse are divided by mass or
// inertia, the other two are not; Force and Acceleration are multiplied by the step, the other two
// act in full.
struct ModeCase {
    ForceMode mode;
    float linearDelta;   // velocity change of a 2 kg box from 10 units along x in one 0.02 s step
    float angularDelta;  // spin change from 10 units of torque about y (inertia 1/3 kg m^2)
};

TEST_F(PhysicsBody, ForceModesChangeVelocityByTheirRule) {
    // For Force, 10 / 2 kg * 0.02 s = 0.1 m/s, and 10 * 3 * 0.02 = 0.6 rad/s, since dividing by an
    // inertia of 1/3 multiplies by 3.
    const ModeCase cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f, 10.0f * 3.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f, 10.0f * 3.0f},
        {ForceMode::VelocityChange, 10.0f, 10.0f},
    };
    int i = 0;
    for (const ModeCase& c : cases) {
        // The boxes stand 5 m apart so that they cannot touch, and gravity is off, so the push is
        // all that acts on them.
        Rigidbody& body = bodyBox("Box" + std::to_string(i), {static_cast<float>(i) * 5.0f, 10.0f, 0.0f}, 2.0f, false);
        body.setAngularDrag(0.0f);
        // The default limit of 7 rad/s would cut off the 30 and 10 rad/s that the last two modes
        // are expected to reach.
        body.setMaxAngularVelocity(100.0f);
        ++i;
        // A 1 m cube of 2 kg has 2 * (1 + 1) / 12 = 1/3; the expected spins rest on this value.
        EXPECT_NEAR(body.inertiaTensor().y, 1.0f / 3.0f, 1e-4f);
        body.addForce({10.0f, 0.0f, 0.0f}, c.mode);
        body.addTorque({0.0f, 10.0f, 0.0f}, c.mode);
        steps(1);
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_NEAR(body.velocity().x, c.linearDelta, c.linearDelta * 1e-3f);
        EXPECT_NEAR(body.angularVelocity().y, c.angularDelta, c.angularDelta * 1e-3f);
    }
}

// Adds a force in every update: it reaches the body in the next physics step.
class PushInUpdate : public Behaviour {
public:
    // Not owned. It must be set before the first update, which uses it unchecked.
    Rigidbody* body = nullptr;
    void onUpdate() override { body->addForce({0.0f, 0.0f, 4.0f}, ForceMode::VelocityChange); }
};

TEST_F(PhysicsBody, ForcesAccumulateUntilTheNextStepWhereverTheyAreAdded) {
    Rigidbody& body = bodyBox("Box", {0.0f, 10.0f, 0.0f}, 1.0f, false);
    body.addForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    body.addForce({2.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    EXPECT_TRUE(near(body.velocity(), Vec3::zero(), 0.0f)) << "nothing until the step";
    steps(1);
    // The two pushes add up, 1 + 2, and are applied together.
    EXPECT_NEAR(body.velocity().x, 3.0f, 1e-5f);
    body.gameObject().addComponent<PushInUpdate>().body = &body;
    steps(1);  // the push added in this frame's update waits for the next step
    EXPECT_NEAR(body.velocity().z, 0.0f, 1e-5f);
    steps(1);
    // One push has arrived, giving 4 and not 8: the one added in this frame's update is again
    // waiting for the following step.
    EXPECT_NEAR(body.velocity().z, 4.0f, 1e-5f);
}

TEST_F(PhysicsBody, DragDividesVelocityByOnePlusDragTimesStep) {
    Rigidbody& body = bodyBox("Box", {0.0f, 10.0f, 0.0f}, 1.0f, false);
    body.setDrag(1.0f);
    body.setAngularDrag(2.0f);
    body.setVelocity({10.0f, 0.0f, 0.0f});
    body.setAngularVelocity({0.0f, 5.0f, 0.0f});
    steps(1);
    // Drag 1 over 0.02 s divides by 1.02, giving about 9.804; angular drag 2 divides by 1.04,
    // giving about 4.808.
    EXPECT_NEAR(body.velocity().x, 10.0f / 1.02f, 1e-4f);
    EXPECT_NEAR(body.angularVelocity().y, 5.0f / 1.04f, 1e-4f);
    steps(9);
    // Ten steps in all compound to 1.02 to the tenth, about 1.219, leaving about 8.2 m/s.
    EXPECT_NEAR(body.velocity().x, 10.0f / std::pow(1.02f, 10.0f), 1e-3f);
}

TEST_F(PhysicsBody, FrozenAxesNeitherMoveNorTurn) {
    Rigidbody& body = bodyBox("Box", {0.0f, 10.0f, 0.0f}, 1.0f, false);
    body.setConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY);
    for (int i = 0; i < 20; ++i) {
        // Each push has one frozen and one free axis, so the test also shows that freezing an axis
        // leaves the others alone.
        body.addForce({10.0f, 10.0f, 0.0f});
        body.addTorque({0.0f, 5.0f, 5.0f});
        steps(1);
    }
    // Compared exactly: a frozen axis gains no velocity at all, not merely a small one.
    EXPECT_EQ(body.velocity().x, 0.0f);
    EXPECT_GT(body.velocity().y, 0.0f);
    EXPECT_NEAR(body.position().x, 0.0f, 1e-6f);
    EXPECT_NEAR(body.angularVelocity().y, 0.0f, 1e-6f);
    EXPECT_GT(body.angularVelocity().z, 0.0f);
}

TEST_F(PhysicsBody, SpinIsHeldToTheMaximumAngularVelocity) {
    Rigidbody& body = bodyBox("Box", {0.0f, 10.0f, 0.0f}, 1.0f, false);
    EXPECT_EQ(body.maxAngularVelocity(), 7.0f);
    body.setAngularDrag(0.0f);
    body.setAngularVelocity({0.0f, 100.0f, 0.0f});
    // The limit is checked after a step, in which the spin of 100 rad/s is brought down to 7.
    steps(1);
    EXPECT_NEAR(body.angularVelocity().magnitude(), 7.0f, 1e-3f);
}

TEST_F(PhysicsBody, PositionWritesTeleportAndKeepTheVelocity) {
    Rigidbody& body = bodyBox("Box", {0.0f, 10.0f, 0.0f}, 1.0f, false);
    body.setVelocity({1.0f, 0.0f, 0.0f});
    steps(1);
    body.setPosition({20.0f, 10.0f, 0.0f});
    steps(1);
    // The new place plus one step at 1 m/s: 20 + 0.02. The jump of about 20 m must not show up as
    // velocity.
    EXPECT_NEAR(body.position().x, 20.02f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
    // A write to the transform is read at the next step the same way.
    body.transform().setPosition({-5.0f, 10.0f, 0.0f});
    steps(1);
    EXPECT_NEAR(body.position().x, -4.98f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsBody, APoseWriteTeleportsBothPartsAndRefusesOnlyANonFiniteOne) {
    Rigidbody& body = bodyBox("Box", {0.0f, 10.0f, 0.0f}, 1.0f, false);
    body.setVelocity({1.0f, 0.0f, 0.0f});
    steps(1);
    const Quat turned = Quat::angleAxis(90.0f, Vec3::up());
    body.setPositionAndRotation({20.0f, 10.0f, 0.0f}, turned);
    // Read before any step, so the write must be visible straight away.
    EXPECT_TRUE(near(body.position(), {20.0f, 10.0f, 0.0f}, 1e-5f));
    steps(1);
    EXPECT_NEAR(body.position().x, 20.02f, 1e-4f);
    EXPECT_NEAR(angle(body.rotation(), turned), 0.0f, 0.1f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
    // A non-finite position is refused; the rotation still lands.
    body.setPositionAndRotation({std::nanf(""), 0.0f, 0.0f}, Quat::identity());
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    // The position stays where the step left it, at 20.02, and the valid rotation is taken on its
    // own.
    EXPECT_NEAR(body.position().x, 20.02f, 1e-4f);
    EXPECT_NEAR(angle(body.rotation(), Quat::identity()), 0.0f, 0.1f);
}

TEST_F(PhysicsBody, PoseWritesToWhereTheBodyStandsKeepItsTriggersOnIt) {
    Rigidbody& body = bodyBox("Body", {0.0f, 10.0f, 0.0f}, 1.0f, false);
    GameObject& sensor = object("Sensor");
    // The sensor has no body of its own, so its trigger belongs to the parent's body and has to
    // follow every pose written to it.
    sensor.transform().setParent(&body.transform(), false);
    sensor.transform().setLocalPosition({0.0f, 0.0f, 3.0f});
    BoxCollider& trigger = sensor.addComponent<BoxCollider>();
    trigger.setIsTrigger(true);
    steps(1);
    // The trigger's centre along +z of the body, found by a downward ray.
    const auto triggerAt = [&](Vec3 at) {
        // The ray starts 2 m above the point and is 2 m long, so it ends at the expected centre
        // and meets the trigger's top after 1.5 m. Triggers are found only because the policy asks
        // for them.
        const auto hit = physics().raycast(at + Vec3{0.0f, 2.0f, 0.0f}, Vec3::down(), 2.0f, {}, TriggerPolicy::Collide);
        return hit && hit->collider.get() == &trigger;
    };
    // A quarter turn about y takes +z to +x, so the trigger's offset (0, 0, 3) becomes (3, 0, 0):
    // with the body at x = 5 it stands at x = 8, z = 0.
    const Quat quarter = Quat::angleAxis(90.0f, Vec3::up());
    struct Write {
        const char* what;
        Vec3 position;
        Quat rotation;
        Vec3 trigger;  // where the trigger stands afterwards
    };
    // The rows run in order, each starting from the pose the last one left. The repeated rows
    // write a pose the body already has, which must not shift the trigger.
    const Write writes[] = {
        {"a move", {5.0f, 10.0f, 0.0f}, Quat::identity(), {5.0f, 10.0f, 3.0f}},
        {"the same pose again", {5.0f, 10.0f, 0.0f}, Quat::identity(), {5.0f, 10.0f, 3.0f}},
        {"a turn in place", {5.0f, 10.0f, 0.0f}, quarter, {8.0f, 10.0f, 0.0f}},
        {"the same turn again", {5.0f, 10.0f, 0.0f}, quarter, {8.0f, 10.0f, 0.0f}},
        {"back", {0.0f, 10.0f, 0.0f}, Quat::identity(), {0.0f, 10.0f, 3.0f}},
    };
    Vec3 before{0.0f, 10.0f, 3.0f};
    for (const Write& w : writes) {
        body.setPositionAndRotation(w.position, w.rotation);
        // Writes the same rotation once more through the other setter, which must change nothing.
        body.setRotation(w.rotation);
        EXPECT_TRUE(triggerAt(w.trigger)) << w.what;
        // When a row repeats a pose the trigger has not moved, and checking that its old place is
        // empty would contradict the check above.
        if (!near(before, w.trigger, 0.01f)) {
            EXPECT_FALSE(triggerAt(before)) << w.what << ": left behind";
        }
        before = w.trigger;
    }
    // A solid collider shifts the centre of mass; a write to the same pose
    // after it keeps the trigger on the object, not on the new centre.
    GameObject& weight = object("Weight");
    weight.transform().setParent(&body.transform(), false);
    weight.transform().setLocalPosition({4.0f, 0.0f, 0.0f});
    // With a second collider 4 m out along x, the centre of mass no longer lies at the object's
    // origin.
    weight.addComponent<BoxCollider>();
    body.setPosition({0.0f, 10.0f, 0.0f});
    EXPECT_TRUE(triggerAt({0.0f, 10.0f, 3.0f}));
    // The step reads the trigger's new offset; a write to the same pose then keeps it.
    sensor.transform().setLocalPosition({0.0f, 0.0f, -3.0f});
    steps(1);
    // Read back after the step so that the write below is to exactly the pose the body has.
    const Vec3 now = body.position();
    body.setPosition(now);
    EXPECT_TRUE(triggerAt(now + Vec3{0.0f, 0.0f, -3.0f}));
    EXPECT_FALSE(triggerAt(now + Vec3{0.0f, 0.0f, 3.0f}));
}

TEST_F(PhysicsBody, ANudgeWithinTheBroadphaseRoomStillMovesItsTriggers) {
    Rigidbody& body = bodyBox("Body", {0.0f, 10.0f, 0.0f}, 1.0f, false);
    GameObject& sensor = object("Sensor");
    sensor.transform().setParent(&body.transform(), false);
    sensor.transform().setLocalPosition({0.0f, 0.0f, 3.0f});
    BoxCollider& trigger = sensor.addComponent<BoxCollider>();  // a 1 m cube: x in [-0.5, 0.5]
    trigger.setIsTrigger(true);
    steps(1);
    const auto triggerAt = [&](float x) {
        // The ray runs at z = 3, where the trigger is and the body's own box is not, so x alone
        // decides the result.
        const auto hit = physics().raycast({x, 12.0f, 3.0f}, Vec3::down(), 2.0f, {}, TriggerPolicy::Collide);
        return hit && hit->collider.get() == &trigger;
    };
    // The probes sit 1 cm inside the left edge and 1 cm outside the right one, so a shift of a few
    // centimetres flips both.
    ASSERT_TRUE(triggerAt(-0.49f));
    ASSERT_FALSE(triggerAt(0.51f));
    // Three centimetres: the trigger's box stays inside the room the
    // broadphase keeps around it, which is then left as it is until the step.
    body.setPosition({0.03f, 10.0f, 0.0f});
    // The edges now lie at -0.47 and 0.53, so 0.51 is inside and -0.49 outside, before any step
    // has run.
    EXPECT_TRUE(triggerAt(0.51f)) << "one edge moved past the ray";
    EXPECT_FALSE(triggerAt(-0.49f)) << "the other edge left it";
    steps(1);
    EXPECT_TRUE(triggerAt(0.51f)) << "the step keeps it there";
    EXPECT_FALSE(triggerAt(-0.49f));
}

// Pose writes are placed in Bullet when the world is next read or changed:
// whatever comes between two writes and the step sees the body where the
// last write put it, as if each write had been placed at once.
TEST_F(PhysicsBody, APoseWriteIsWhereTheWorldSeesTheBodyWhenItIsNextRead) {
    Rigidbody& body = bodyBox("Body", {0.0f, 10.0f, 0.0f}, 1.0f, false);
    steps(1);
    // Matches the body and not one collider, so a hit on any shape attached to it counts.
    const auto bodyAt = [&](Vec3 at) {
        const auto hit = physics().raycast(at + Vec3{0.0f, 2.0f, 0.0f}, Vec3::down(), 2.0f);
        return hit && hit->rigidbody.get() == &body;
    };
    // Two writes, then a ray: it finds the body at the second place only.
    body.setPosition({5.0f, 10.0f, 0.0f});
    body.setPosition({10.0f, 10.0f, 0.0f});
    EXPECT_TRUE(bodyAt({10.0f, 10.0f, 0.0f}));
    EXPECT_FALSE(bodyAt({5.0f, 10.0f, 0.0f}));
    EXPECT_FALSE(bodyAt({0.0f, 10.0f, 0.0f}));

    // A body put to sleep after a write stays asleep where it was put.
    body.setPosition({15.0f, 10.0f, 0.0f});
    // Placing the pending write must not wake the body later, neither when the ray reads the world
    // nor in the step.
    body.sleep();
    EXPECT_TRUE(bodyAt({15.0f, 10.0f, 0.0f}));
    EXPECT_TRUE(body.isSleeping());
    steps(1);
    EXPECT_TRUE(body.isSleeping());
    EXPECT_TRUE(near(body.position(), {15.0f, 10.0f, 0.0f}, 1e-6f));

    // A collider joining a body written a moment before joins it at its new place.
    body.setPosition({20.0f, 10.0f, 0.0f});
    GameObject& arm = object("Arm");
    arm.transform().setParent(&body.transform(), false);
    arm.transform().setLocalPosition({0.0f, 0.0f, 3.0f});
    // The body's own write is still pending when this collider is attached; taking the old place
    // would put the arm at x = 15.
    arm.addComponent<BoxCollider>();
    // The arm sits 3 m along z from the body, and the next check shows that the first box came
    // along too.
    EXPECT_TRUE(bodyAt({20.0f, 10.0f, 3.0f}));
    EXPECT_TRUE(bodyAt({20.0f, 10.0f, 0.0f}));
}

TEST_F(PhysicsBody, ABodyWrittenAndThenRemovedOrDestroyedLeavesNothingBehind) {
    Rigidbody& kept = bodyBox("Kept", {0.0f, 10.0f, 0.0f}, 1.0f, false);
    Rigidbody& parked = bodyBox("Parked", {5.0f, 10.0f, 0.0f}, 1.0f, false);
    Rigidbody& destroyed = bodyBox("Destroyed", {10.0f, 10.0f, 0.0f}, 1.0f, false);
    steps(1);
    parked.setPosition({5.0f, 20.0f, 0.0f});
    destroyed.setPosition({10.0f, 20.0f, 0.0f});
    kept.setPosition({0.0f, 20.0f, 0.0f});
    // Both this body and the next leave the world while a write to them is pending; the third
    // write must not be lost with theirs.
    parked.gameObject().setActive(false);
    world().destroy(destroyed.gameObject());
    steps(1);
    // Only the kept body counts: the parked one is inactive and the destroyed one is gone.
    EXPECT_EQ(physics().bodyCount(), 1u);
    EXPECT_TRUE(near(kept.position(), {0.0f, 20.0f, 0.0f}, 1e-6f)) << "the write that stays is still placed";
    // The write made before the body was parked is kept while it is out of the world and holds
    // when it returns.
    parked.gameObject().setActive(true);
    EXPECT_TRUE(near(parked.position(), {5.0f, 20.0f, 0.0f}, 1e-6f));
    const auto hit = physics().raycast({5.0f, 22.0f, 0.0f}, Vec3::down(), 2.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody.get(), &parked) << "back where it was written";
}

TEST_F(PhysicsBody, AKinematicBodyFollowsItsTransformAndPushesADynamicOne) {
    ground(0.0f);
    Rigidbody& pushed = bodyBox("Pushed", {2.0f, 0.5f, 0.0f});
    // Centred at 0.6, the 1 m box has its underside 0.1 m above the ground, so it slides without
    // touching it.
    Rigidbody& pusher = bodyBox("Pusher", {0.0f, 0.6f, 0.0f});
    pusher.setIsKinematic(true);
    steps(5);
    for (int i = 1; i <= 50; ++i) {
        // It ends at x = 2 with its front face at 2.5. The other box's near face starts at 1.5, so
        // they meet about halfway, when the pusher reaches x = 1.
        pusher.transform().setPosition({0.04f * static_cast<float>(i), 0.6f, 0.0f});  // 2 m/s
        steps(1);
        EXPECT_NEAR(pusher.position().x, 0.04f * static_cast<float>(i), 1e-5f)
            << "the kinematic body goes where it is put";
    }
    EXPECT_GT(pushed.position().x, 2.5f) << "pushed along";
    // The upper bound shows that the box was pushed along and not flung away.
    EXPECT_LT(pushed.position().x, 4.0f);
}

TEST_F(PhysicsBody, AKinematicBodyParentedUnderAMovingObjectMovesWithIt) {
    GameObject& vehicle = object("Vehicle");
    Rigidbody& rider = bodyBox("Rider", {0.0f, 5.0f, 0.0f});
    rider.setIsKinematic(true);
    // The vehicle stands at the origin, so the rider's offset from it is its own position, 5 m up.
    rider.transform().setParent(&vehicle.transform());
    steps(1);
    // Only the parent is written. The rider has to pick up the change through the hierarchy.
    vehicle.transform().setPosition({10.0f, 0.0f, 0.0f});
    steps(1);
    const auto hit = physics().raycast({10.0f, 20.0f, 0.0f}, Vec3::down());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->rigidbody.get(), &rider);
    // The rider's centre at 5 plus half its height.
    EXPECT_NEAR(hit->point.y, 5.5f, 1e-3f);
}

TEST_F(PhysicsBody, ShapeChangesKeepTheVelocity) {
    Rigidbody& body = bodyBox("Box", {0.0f, 10.0f, 0.0f}, 1.0f, false);
    body.setVelocity({0.0f, 0.0f, 3.0f});
    steps(1);
    // Replaces the shape of a moving body. The velocity is checked both right away and after a
    // step.
    body.gameObject().get<BoxCollider>()->setSize({2.0f, 2.0f, 2.0f});
    EXPECT_NEAR(body.velocity().z, 3.0f, 1e-5f);
    EXPECT_NEAR(body.gameObject().get<BoxCollider>()->bounds().size().x, 2.0f, 1e-5f);
    steps(1);
    EXPECT_NEAR(body.velocity().z, 3.0f, 1e-5f);
    // That is 8 / 12, about 0.667 kg m^2, where the 1 m cube had 1/6.
    EXPECT_NEAR(body.inertiaTensor().x, 1.0f * (4.0f + 4.0f) / 12.0f, 1e-3f) << "the mass spreads over the new size";
}

TEST_F(PhysicsBody, CentreOfMassFollowsTheCollidersUnlessSet) {
    GameObject& o = object("Body");
    // The offset lies in the collider, so the object's origin and the centre of mass are 1 m
    // apart.
    o.addComponent<BoxCollider>().setCenter({1.0f, 0.0f, 0.0f});
    Rigidbody& body = o.addComponent<Rigidbody>();
    EXPECT_TRUE(near(body.centerOfMass(), {1.0f, 0.0f, 0.0f}, 1e-5f));
    o.transform().setRotation(Quat::angleAxis(90.0f, Vec3::up()));
    // The local centre (1, 0, 0) turned a quarter about y points along -z.
    EXPECT_TRUE(near(body.worldCenterOfMass(), {0.0f, 0.0f, -1.0f}, 1e-5f));
    body.setCenterOfMass({0.0f, -0.5f, 0.0f});
    EXPECT_TRUE(near(body.centerOfMass(), {0.0f, -0.5f, 0.0f}, 1e-6f));
    // Drops the value set by hand and derives the centre from the colliders again; the inertia
    // tensor below works the same way.
    body.resetCenterOfMass();
    EXPECT_TRUE(near(body.centerOfMass(), {1.0f, 0.0f, 0.0f}, 1e-5f));
    body.setInertiaTensor({2.0f, 3.0f, 4.0f});
    EXPECT_TRUE(near(body.inertiaTensor(), {2.0f, 3.0f, 4.0f}, 1e-6f));
    body.resetInertiaTensor();
    // 1 kg * (1 + 1) / 12. The collider's offset adds nothing, because the tensor is taken about
    // the centre of mass.
    EXPECT_NEAR(body.inertiaTensor().x, 1.0f / 6.0f, 1e-4f);
}

TEST_F(PhysicsBody, ChildCollidersJoinTheNearestBodyAndStayWhenItGoes) {
    GameObject& root = object("Root");
    // The root has no collider of its own, so the child's box alone decides the centre of mass.
    Rigidbody& body = root.addComponent<Rigidbody>();
    GameObject& child = root.createChild("Part");
    child.transform().setLocalPosition({0.0f, 0.0f, 3.0f});
    BoxCollider& part = child.addComponent<BoxCollider>();
    EXPECT_EQ(part.attachedRigidbody(), &body);
    EXPECT_TRUE(near(body.centerOfMass(), {0.0f, 0.0f, 3.0f}, 1e-5f));
    auto hit = physics().raycast({0.0f, 10.0f, 3.0f}, Vec3::down());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->rigidbody.get(), &body);
    EXPECT_EQ(hit->transform.get(), &root.transform()) << "a hit names the body's transform";
    // Disabling the body only lets go of the collider, which then stands alone: a hit names no
    // body and gives the child's own transform.
    body.setEnabled(false);
    EXPECT_EQ(part.attachedRigidbody(), nullptr);
    hit = physics().raycast({0.0f, 10.0f, 3.0f}, Vec3::down());
    ASSERT_TRUE(hit.has_value()) << "the collider stays, now static";
    EXPECT_EQ(hit->rigidbody.get(), nullptr);
    EXPECT_EQ(hit->transform.get(), &child.transform());
}

TEST_F(PhysicsBody, ReparentingAndRescalingAreReadAtTheNextStep) {
    Rigidbody& body = bodyBox("Body", {0.0f, 10.0f, 0.0f}, 1.0f, false);
    GameObject& crate = staticBox("Crate", {0.0f, 10.0f, 3.0f});
    BoxCollider& box = *crate.get<BoxCollider>();
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    // Reparenting alone attaches nothing yet; the step that follows finds the new parent body.
    crate.transform().setParent(&body.transform());
    steps(1);
    EXPECT_EQ(box.attachedRigidbody(), &body) << "picked up by the body it was put under";
    body.setVelocity({1.0f, 0.0f, 0.0f});
    steps(10);
    EXPECT_NEAR(crate.transform().position().x, body.position().x, 1e-4f) << "carried along";
    crate.transform().setParent(nullptr);
    steps(1);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);

    crate.transform().setLocalScale({1.0f, 4.0f, 1.0f});
    // Taken from where the crate is now, since the body has carried it along x in the meantime.
    const Vec3 top = crate.transform().position() + Vec3(0.0f, 10.0f, 0.0f);
    steps(1);
    const auto hit = physics().raycast(top, Vec3::down());
    ASSERT_TRUE(hit.has_value());
    // Scaled to 4 m tall, its top is 2 m above its centre, so a ray from 10 m above travels 8 m.
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f) << "four times as tall";
}

TEST_F(PhysicsBody, ARestingBodySleepsAndAForceWakesIt) {
    ground(0.0f);
    Rigidbody& box = bodyBox("Box", {0.0f, 0.5f, 0.0f});
    // Four seconds at rest, long enough for the body to fall asleep.
    steps(200);
    EXPECT_TRUE(box.isSleeping());
    box.addForce({0.0f, 0.0f, 50.0f}, ForceMode::Impulse);
    // The force wakes the body when it is added, before the step that applies it.
    EXPECT_FALSE(box.isSleeping());
    steps(5);
    EXPECT_GT(box.position().z, 0.1f);
}

TEST_F(PhysicsBody, InvalidParametersAreRefusedWithAnError) {
    Rigidbody& body = bodyBox("Box", {0.0f, 10.0f, 0.0f});
    body.setMass(-1.0f);
    body.setDrag(std::nanf(""));
    body.setVelocity({std::nanf(""), 0.0f, 0.0f});
    // Each refused value leaves the former one in place, here the defaults, and logs one error of
    // its own.
    EXPECT_EQ(body.mass(), 1.0f);
    EXPECT_EQ(body.drag(), 0.0f);
    EXPECT_TRUE(near(body.velocity(), Vec3::zero(), 0.0f));
    EXPECT_EQ(log.count(LogLevel::Error), 3u);
    steps(1);
    // A NaN that got through would spread into the position during the step.
    EXPECT_TRUE(std::isfinite(body.position().y));
}

TEST_F(PhysicsBody, DeactivationTakesTheBodyAndItsCollidersOutAndBackIn) {
    Rigidbody& body = bodyBox("Box", {0.0f, 10.0f, 0.0f});
    steps(1);
    EXPECT_TRUE(body.inWorld());
    EXPECT_EQ(physics().bodyCount(), 1u);
    EXPECT_EQ(physics().colliderCount(), 1u);
    // Taking the object out removes its collider along with the body, so nothing static is left
    // where it stood.
    body.gameObject().setActive(false);
    EXPECT_FALSE(body.inWorld());
    EXPECT_EQ(physics().bodyCount(), 0u);
    EXPECT_EQ(physics().colliderCount(), 0u);
    body.gameObject().setActive(true);
    EXPECT_EQ(physics().bodyCount(), 1u);
}

}  // namespace
