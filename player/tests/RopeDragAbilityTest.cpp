/*
 * Checks the arithmetic of the rope's drag: the force for a given distance, the direction,
 * distance and offset taken from a hit, and the velocity a push leaves on a body. The helpers are
 * called directly with hand-made hits, so no ray is cast, and only the push needs frames for
 * physics to apply it.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "player/abilities/RopeDragAbility.hpp"

using namespace engine;
using Game::RopeDragAbility;
using testkit::nearVec;

namespace {

class RopeDrag : public testkit::EngineTest {
protected:
    Rigidbody& body(const char* name, Vec3 at) {
        GameObject& o = object(name);
        o.transform().setPosition(at);
        o.addComponent<SphereCollider>().setRadius(0.3f);
        Rigidbody& rb = o.addComponent<Rigidbody>();
        // Gravity would add its own speed to the body and blur the velocity that the push test
        // compares.
        rb.setUseGravity(false);
        return rb;
    }
};

TEST_F(RopeDrag, TheForceScaleRisesToFiftyMetresAndFallsBeyond) {
    struct Row {
        float distance, scale;
    };
    // The rows fit -0.01 d^2 + d - 1. At 10 m that is -1 + 10 - 1 = 8, at 50 m -25 + 50 - 1 = 24,
    // and at 90 m -81 + 90 - 1 = 8 again. Very near and at 100 m the result is negative, which
    // would turn the pull around.
    const Row rows[] = {{1, -0.01f}, {10, 8}, {50, 24}, {90, 8}, {100, -1}, {0, -1}};
    for (const Row& r : rows) EXPECT_NEAR(RopeDragAbility::ForceScale(r.distance), r.scale, 1e-4f) << r.distance;
}

TEST_F(RopeDrag, DirectionDistanceAndOffsetAreTakenFromTheHeroToTheHit) {
    Rigidbody& hero = body("Hero", {0, 0, 0});
    Rigidbody& crate = body("Crate", {0, 3, 4});
    RaycastHit hit;
    // A 3-4-5 triangle: the distance is 5 and the unit direction is (0, 3/5, 4/5).
    hit.point = {0, 3, 4};
    hit.collider = Ref<Collider>(crate.gameObject().get<SphereCollider>());
    EXPECT_FLOAT_EQ(RopeDragAbility::TargetDistance(hit, hero), 5.0f);
    EXPECT_TRUE(nearVec(RopeDragAbility::TargetDirection(hit, hero), {0, 0.6f, 0.8f}, 1e-6f));
    // The offset is measured from the position of the hit object, (0, 3, 4), so moving the point
    // 0.2 m sideways leaves just that.
    hit.point = {0.2f, 3, 4};
    EXPECT_TRUE(nearVec(RopeDragAbility::MovingTargetOffset(hit), {0.2f, 0, 0}, 1e-6f));

    hit.point = {0, 0, 0.000001f};
    EXPECT_TRUE(nearVec(RopeDragAbility::TargetDirection(hit, hero), Vec3::zero(), 0.0f))
        << "at the hero: no direction";
    // With no collider there is no object to measure from, and the offset falls back to zero.
    hit.collider = nullptr;
    EXPECT_TRUE(nearVec(RopeDragAbility::MovingTargetOffset(hit), Vec3::zero(), 0.0f));
}

TEST_F(RopeDrag, APushStopsTheTargetThenLiftsItAndPullsItTowardTheHero) {
    Rigidbody& hero = body("Hero", {0, 0, 0});
    Rigidbody& crate = body("Crate", {0, 0, 10});
    frame();
    // A sideways speed that must be gone afterwards; if the push only added to it, x would still
    // be 5.
    crate.setVelocity({5, 0, 0});
    RaycastHit hit;
    hit.point = {0, 0, 10};
    RopeDragAbility::Push(crate, 1.5f, 1.0f, Vec3::zero(), hit, hero);
    frame();
    // up x 5 x 1 - (0, 0, 1) x ForceScale(10) x 1.5 = (0, 5, -12), the old velocity gone.
    EXPECT_TRUE(nearVec(crate.velocity(), {0, 5, -12}, 0.05f));
}

}  // namespace
