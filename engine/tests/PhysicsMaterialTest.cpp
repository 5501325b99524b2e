/*
 * Checks how the friction and bounciness of two touching colliders are combined, and that the
 * simulation follows the result. One table test calls the combining function directly, while the
 * others slide a box or drop a ball and read the motion. Materials are shared objects, so the
 * sliding tests also change them, or the world's default, while contact lasts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/tests/PhysicsFixture.hpp"

using namespace engine;

namespace {

// Mode a belongs to the value 0.2 and mode b to 0.8.
struct CombineRow {
    PhysicsCombine a, b;
    float expected;  // for the values 0.2 and 0.8
};

TEST(PhysicsMaterialCombine, TheHigherPriorityModeWins) {
    using C = PhysicsCombine;
    // The rows rank the modes Average, Minimum, Multiply, Maximum, from lowest to highest. Minimum
    // with Multiply gives 0.2 * 0.8 = 0.16 in either order, so the rank decides and not the side a
    // mode is on.
    const CombineRow rows[] = {
        {C::Average, C::Average, 0.5f},   {C::Average, C::Minimum, 0.2f},  {C::Multiply, C::Minimum, 0.16f},
        {C::Minimum, C::Multiply, 0.16f}, {C::Maximum, C::Multiply, 0.8f}, {C::Average, C::Maximum, 0.8f},
    };
    for (const CombineRow& row : rows)
        EXPECT_NEAR(combineMaterialValues(0.2f, row.a, 0.8f, row.b), row.expected, 1e-6f)
            << static_cast<int>(row.a) << " with " << static_cast<int>(row.b);
}

class PhysicsMaterialTest : public testkit::PhysicsTest {
protected:
    // A box sliding at 5 m/s along the ground (kept from tipping over).
    Rigidbody& slider() {
        Rigidbody& box = bodyBox("Slider", {0.0f, 0.5f, 0.0f});
        box.setConstraints(RigidbodyConstraints::FreezeRotation);
        // Lets the box settle into contact before it is pushed. The ground must exist by now, so
        // callers make it first.
        steps(5);
        box.setVelocity({5.0f, 0.0f, 0.0f});
        return box;
    }
};

TEST_F(PhysicsMaterialTest, FrictionFollowsTheMaterialsAndCanBeSwappedWhileSliding) {
    ground(0.0f);
    Rigidbody& box = slider();
    auto ice = std::make_shared<PhysicsMaterial>();
    ice->dynamicFriction = 0.0f;
    // Minimum outranks Average, so the zero is taken as it is instead of being averaged with the
    // ground's friction.
    ice->frictionCombine = PhysicsCombine::Minimum;
    BoxCollider& collider = *box.gameObject().get<BoxCollider>();
    collider.setMaterial(ice);
    steps(25);
    EXPECT_NEAR(box.velocity().x, 5.0f, 0.05f) << "no friction on ice";

    auto rubber = std::make_shared<PhysicsMaterial>();
    rubber->dynamicFriction = 1.0f;
    rubber->frictionCombine = PhysicsCombine::Maximum;
    collider.setMaterial(rubber);
    steps(50);
    EXPECT_NEAR(box.velocity().x, 0.0f, 0.05f) << "rubber stops it within a second";

    collider.setMaterial(ice);
    box.setVelocity({5.0f, 0.0f, 0.0f});
    steps(5);
    // Nothing is set on the collider again. The mode is still Minimum, so the lower of this 1.0
    // and the ground's friction now slows the box.
    ice->dynamicFriction = 1.0f;  // edits of a shared material apply too
    steps(50);
    EXPECT_NEAR(box.velocity().x, 0.0f, 0.05f);
}

TEST_F(PhysicsMaterialTest, ABouncyBallComesBackUp) {
    ground(0.0f);
    Rigidbody& ball = bodySphere("Ball", {0.0f, 3.0f, 0.0f});
    auto bouncy = std::make_shared<PhysicsMaterial>();
    bouncy->bounciness = 1.0f;
    bouncy->bounceCombine = PhysicsCombine::Maximum;
    ball.gameObject().get<SphereCollider>()->setMaterial(bouncy);
    float lowest = 10.0f, highAfter = 0.0f;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        lowest = std::min(lowest, ball.position().y);
        // Heights count only after the ball has reached the ground, otherwise the start at 3.0
        // would pass for a bounce.
        if (lowest < 0.6f) highAfter = std::max(highAfter, ball.position().y);
    }
    EXPECT_LT(lowest, 0.6f);
    EXPECT_GT(highAfter, 2.0f);
}

TEST_F(PhysicsMaterialTest, TheDefaultMaterialComesFromTheSettings) {
    EXPECT_EQ(physics().defaultMaterial().dynamicFriction, engine.settings().defaultMaterial.dynamicFriction);
    ground(0.0f);
    Rigidbody& box = slider();
    // A copy: the world's default stays as it was until the copy is handed back. The box is
    // already sliding by then, so the new default must reach existing colliders.
    PhysicsMaterial slick = physics().defaultMaterial();
    slick.dynamicFriction = 0.0f;
    physics().setDefaultMaterial(slick);
    steps(25);
    EXPECT_NEAR(box.velocity().x, 5.0f, 0.05f);
}

}  // namespace
