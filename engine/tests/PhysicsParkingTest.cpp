// Bodies and colliders taken out by deactivation keep their Bullet objects
// and come back as new ones would: a pooled object's round trips.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/World.hpp"
#include "engine/tests/PhysicsFixture.hpp"

using namespace engine;

namespace {

class PhysicsParking : public testkit::PhysicsTest {};

// A body set off from where a new one was: one back out of a pool after a
// flight of its own falls and settles exactly as the new one did.
TEST_F(PhysicsParking, ABodyBackFromThePoolMovesExactlyAsANewOne) {
    ground();
    Rigidbody& pooled = bodySphere("Pooled", {-5.0f, 4.0f, 0.0f});
    pooled.setVelocity({3.0f, 2.0f, 0.0f});
    steps(10);
    GameObject& rocket = pooled.gameObject();
    rocket.setActive(false);
    EXPECT_FALSE(pooled.inWorld());
    EXPECT_EQ(physics().bodyCount(), 0u);
    EXPECT_EQ(physics().colliderCount(), 1u) << "only the ground";

    constexpr int kSteps = 120;
    std::vector<Vec3> path, speed;
    Rigidbody& fresh = bodySphere("Fresh", {0.0f, 6.0f, 0.0f});
    for (int i = 0; i < kSteps; ++i) {
        steps(1);
        path.push_back(fresh.transform().position());
        speed.push_back(fresh.velocity());
    }
    world().destroyNow(fresh.gameObject());
    EXPECT_NEAR(path.back().y, 0.5f, 0.05f) << "at rest on the ground";

    rocket.transform().setPosition({0.0f, 6.0f, 0.0f});
    rocket.setActive(true);
    EXPECT_TRUE(pooled.inWorld());
    EXPECT_EQ(pooled.velocity(), Vec3::zero()) << "no motion is carried over the pool";
    for (int i = 0; i < kSteps; ++i) {
        steps(1);
        ASSERT_TRUE(exactlyEqual(rocket.transform().position(), path[static_cast<std::size_t>(i)])) << "step " << i;
        ASSERT_TRUE(exactlyEqual(pooled.velocity(), speed[static_cast<std::size_t>(i)])) << "step " << i;
    }
}

// What changed while a collider was out is what it brings back: its size,
// its trigger flag, and (its body gone) its being static.
TEST_F(PhysicsParking, ChangesMadeWhileOutOfTheWorldAreThereWhenItComesBack) {
    GameObject& box = staticBox("Box", {0.0f, 0.0f, 5.0f});
    BoxCollider& collider = *box.get<BoxCollider>();
    steps(1);
    const auto hitZ = [&]() -> float {
        const auto hit = physics().raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 20.0f);
        return hit ? hit->point.z : -1.0f;
    };
    EXPECT_FLOAT_EQ(hitZ(), 4.5f);
    box.setActive(false);
    EXPECT_FLOAT_EQ(hitZ(), -1.0f) << "out of the world";
    collider.setSize({1.0f, 1.0f, 3.0f});
    box.setActive(true);
    EXPECT_FLOAT_EQ(hitZ(), 3.5f) << "the new size, not the kept shape";
    box.setActive(false);
    collider.setIsTrigger(true);
    box.setActive(true);
    physics().setQueriesHitTriggers(false);
    EXPECT_FLOAT_EQ(hitZ(), -1.0f) << "a trigger now";
    physics().setQueriesHitTriggers(true);
    EXPECT_FLOAT_EQ(hitZ(), 3.5f);

    // A body switched off while its object is out: its collider comes back static.
    Rigidbody& body = bodyBox("Body", {3.0f, 10.0f, 0.0f}, 1.0f, true);
    steps(1);
    body.gameObject().setActive(false);
    body.setEnabled(false);
    body.gameObject().setActive(true);
    const float y = body.transform().position().y;
    steps(20);
    EXPECT_EQ(body.transform().position().y, y) << "static: it does not fall";
    EXPECT_TRUE(physics().raycast({3.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 30.0f).has_value());
}

// The round trip after the first costs Bullet no new body, compound or
// shape, and the broadphase entry of the object joining the world again (its
// proxy and tree nodes) takes back blocks that Bullet freed before: no heap.
TEST_F(PhysicsParking, ARoundTripThroughThePoolTakesNothingFromTheHeap) {
    Rigidbody& pooled = bodySphere("Pooled", {0.0f, 4.0f, 0.0f});
    pooled.setUseGravity(false);
    GameObject& trigger = object("Sensor");
    trigger.transform().setParent(&pooled.transform(), false);
    trigger.addComponent<SphereCollider>().setIsTrigger(true);
    GameObject& prop = staticBox("Prop", {10.0f, 0.0f, 0.0f});
    steps(1);
    const auto roundTrip = [&] {
        pooled.gameObject().setActive(false);
        prop.setActive(false);
        pooled.gameObject().setActive(true);
        prop.setActive(true);
    };
    roundTrip();  // the first may size Bullet's own lists
    roundTrip();
    const std::uint64_t before = PhysicsWorld::bulletAllocationCount();
    roundTrip();
    const std::uint64_t made = PhysicsWorld::bulletAllocationCount() - before;
    // Three objects join again (the body, its trigger, the prop): their
    // broadphase proxies and tree nodes are the blocks the last round trip freed.
    EXPECT_EQ(made, 0u);
    steps(1);
    EXPECT_TRUE(physics().raycast({10.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f).has_value());
    EXPECT_EQ(physics().bodyCount(), 1u);
    EXPECT_EQ(physics().colliderCount(), 3u);
}

// A component destroyed while it waits out of the world frees what it kept;
// so does the world going first, with parked components still about.
TEST_F(PhysicsParking, ParkedComponentsCanBeDestroyedAndOutliveTheirWorld) {
    Rigidbody& first = bodySphere("First", {0.0f, 4.0f, 0.0f});
    GameObject& second = bodySphere("Second", {3.0f, 4.0f, 0.0f}).gameObject();
    steps(1);
    first.gameObject().setActive(false);
    second.setActive(false);
    world().destroy(first.gameObject());
    steps(1);
    EXPECT_EQ(physics().bodyCount(), 0u);
    second.setActive(true);
    EXPECT_EQ(physics().bodyCount(), 1u);
    second.setActive(false);
    // The fixture tears the engine down with Second parked.
}

}  // namespace
