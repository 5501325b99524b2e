#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/math/Random.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/ColliderShape.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/tests/PhysicsFixture.hpp"

using namespace engine;
using testkit::near;

namespace {

class PrimitiveCasts : public testkit::PhysicsTest {};

// Rays and sweeps against the edges and corners of a box, where a sphere
// touches the rounded outline of the box grown by its radius.
TEST_F(PrimitiveCasts, ASweptSphereMeetsABoxOnAFaceAnEdgeOrACorner) {
    staticBox("Box", Vec3::zero(), {2.0f, 2.0f, 2.0f});
    physics().syncTransforms();
    struct Row {
        const char* name;
        Vec3 origin;
        float distance;
        Vec3 point;
        Vec3 normal;
    };
    const Row rows[] = {
        {"face", {-10.0f, 0.5f, 0.2f}, 8.5f, {-1.0f, 0.5f, 0.2f}, {-1.0f, 0.0f, 0.0f}},
        {"edge", {-10.0f, 1.3f, 0.0f}, 8.6f, {-1.0f, 1.0f, 0.0f}, {-0.8f, 0.6f, 0.0f}},
        {"corner",
         {-10.0f, 1.3f, 1.3f},
         10.0f - 1.0f - std::sqrt(0.07f),
         {-1.0f, 1.0f, 1.0f},
         Vec3{-std::sqrt(0.07f), 0.3f, 0.3f} / 0.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto hit = physics().sphereCast(row.origin, 0.5f, Vec3::right());
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, row.distance, 1e-4f);
        EXPECT_TRUE(near(hit->point, row.point, 1e-4f));
        EXPECT_TRUE(near(hit->normal, row.normal, 1e-4f));
    }
    // Past the rounded corner: inside the grown box's corner, outside the rounded one.
    EXPECT_FALSE(physics().sphereCast({-10.0f, 1.45f, 1.45f}, 0.5f, Vec3::right()).has_value());
    EXPECT_TRUE(physics().raycast({-10.0f, 0.99f, 0.99f}, Vec3::right()).has_value());
    EXPECT_FALSE(physics().raycast({-10.0f, 1.01f, 0.0f}, Vec3::right()).has_value());
}

// A shape placed in the world: which kind, where, how turned, how big.
struct Placed {
    ColliderShape::Kind kind;
    Vec3 position;
    Quat rotation;
    Vec3 size;     // box edges
    float radius;  // sphere, capsule
    float height;  // capsule, end to end
    int axis;      // capsule
    bool onBody;   // a child collider of a kinematic body, offset from it
};

// The first distance along the ray at which a sphere of `radius` touches the
// shape, found by marching and halving: the oracle the queries are held to.
std::optional<float> firstTouch(const PlacedShape& placed, Vec3 origin, Vec3 direction, float radius,
                                float maxDistance) {
    // The closest point comes back through the shape's frame, so a point
    // inside lies a rounding error away from itself: that counts as touching.
    auto gap = [&](float t) {
        const Vec3 c = origin + direction * t;
        return (c - *placedClosestPoint(placed, c)).magnitude() - radius - 1e-5f;
    };
    if (gap(0.0f) <= 0.0f) return radius > 0.0f ? std::optional<float>(0.0f) : std::nullopt;
    constexpr float kStep = 0.01f;
    for (float t = kStep; t <= maxDistance; t += kStep) {
        if (gap(t) > 0.0f) continue;
        float lo = t - kStep, hi = t;
        for (int i = 0; i < 40; ++i) {
            const float mid = 0.5f * (lo + hi);
            (gap(mid) > 0.0f ? lo : hi) = mid;
        }
        return hi;
    }
    return std::nullopt;
}

TEST_F(PrimitiveCasts, RaysAndSweepsAgreeWithTheDistanceToTurnedShapes) {
    Random random(5);
    auto pick = [&](float a, float b) { return random.range(a, b); };
    int compared = 0, hits = 0;
    for (int n = 0; n < 60; ++n) {
        Placed p;
        p.kind = n % 3 == 0 ? ColliderShape::Kind::Box
                            : (n % 3 == 1 ? ColliderShape::Kind::Sphere : ColliderShape::Kind::Capsule);
        p.position = {pick(-3.0f, 3.0f), pick(-3.0f, 3.0f), pick(-3.0f, 3.0f)};
        p.rotation = Quat::fromEuler(pick(0.0f, 360.0f), pick(0.0f, 360.0f), pick(0.0f, 360.0f));
        p.size = {pick(0.2f, 4.0f), pick(0.2f, 4.0f), pick(0.2f, 4.0f)};
        p.radius = pick(0.1f, 1.5f);
        p.height = p.radius * 2.0f + pick(0.0f, 3.0f);
        p.axis = n % 4 == 3 ? 0 : (n % 4);
        p.onBody = n % 2 == 1;

        GameObject& o = object("Shape" + std::to_string(n));
        GameObject* holder = &o;
        if (p.onBody) {
            // The collider's object is a child of a kinematic body, offset and turned.
            o.transform().setPosition(p.position + Vec3{0.7f, -0.4f, 0.2f});
            o.transform().setRotation(Quat::fromEuler(10.0f, 20.0f, 30.0f));
            o.addComponent<Rigidbody>().setIsKinematic(true);
            holder = &o.createChild("Part");
        }
        holder->transform().setPosition(p.position);
        holder->transform().setRotation(p.rotation);
        Collider* collider = nullptr;
        switch (p.kind) {
            case ColliderShape::Kind::Box: {
                auto& box = holder->addComponent<BoxCollider>();
                box.setSize(p.size);
                collider = &box;
                break;
            }
            case ColliderShape::Kind::Sphere: {
                auto& sphere = holder->addComponent<SphereCollider>();
                sphere.setRadius(p.radius);
                collider = &sphere;
                break;
            }
            default: {
                auto& capsule = holder->addComponent<CapsuleCollider>();
                capsule.setRadius(p.radius);
                capsule.setHeight(p.height);
                capsule.setDirection(p.axis);
                collider = &capsule;
                break;
            }
        }
        physics().syncTransforms();
        const ColliderShape shape = collider->shape();
        PlacedShape placed{&shape, holder->transform().transformPoint(shape.center), holder->transform().rotation(),
                           Vec3::one()};

        for (int k = 0; k < 20; ++k) {
            const Vec3 origin =
                p.position + Vec3{pick(-1.0f, 1.0f), pick(-1.0f, 1.0f), pick(-1.0f, 1.0f)}.normalized() * 9.0f;
            const Vec3 aim = p.position + Vec3{pick(-2.5f, 2.5f), pick(-2.5f, 2.5f), pick(-2.5f, 2.5f)};
            const Vec3 direction = (aim - origin).normalized();
            for (const float radius : {0.0f, 0.3f}) {
                SCOPED_TRACE(testing::Message() << "shape " << n << " cast " << k << " radius " << radius);
                const auto expected = firstTouch(placed, origin, direction, radius, 20.0f);
                // Grazing casts, where a tiny change decides hit or miss, prove nothing either way.
                bool grazing = false;
                for (float t = 0.0f; t <= 20.0f && !grazing; t += 0.005f) {
                    const Vec3 c = origin + direction * t;
                    const float gap = (c - *placedClosestPoint(placed, c)).magnitude() - radius;
                    grazing = gap > 0.0f && gap < 2e-3f && !expected;
                }
                if (grazing) continue;
                const auto hit = radius > 0.0f ? physics().sphereCast(origin, radius, direction, 20.0f)
                                               : physics().raycast(origin, direction, 20.0f);
                ++compared;
                ASSERT_EQ(hit.has_value(), expected.has_value());
                if (!hit) continue;
                ++hits;
                EXPECT_NEAR(hit->distance, *expected, 2e-3f);
                // The point lies on the shape and the normal points from it to the sphere's centre.
                EXPECT_TRUE(near(*placedClosestPoint(placed, hit->point), hit->point, 2e-3f));
                const Vec3 centre = origin + direction * hit->distance;
                if (radius > 0.0f) {
                    EXPECT_TRUE(near(hit->point + hit->normal * radius, centre, 3e-3f));
                }
            }
        }
        world().destroyNow(o);
    }
    EXPECT_GT(compared, 2000);
    EXPECT_GT(hits, compared / 4) << "the casts must mostly hit, or the comparison shows little";
}

}  // namespace
