/*
 * Checks boxes, rectangles, planes, rays and view frustums against small shapes whose answers can
 * be worked out by hand. Rays normalise their direction, so the hit values that boxes and planes
 * return are distances in world units. Frustum planes come from a projection times a
 * world-to-camera matrix and face inwards, and a box is rejected when it lies outside them. Edge
 * rules differ by type: box faces count as inside, while a rectangle leaves out its maximum edges.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Bounds.hpp"
#include "engine/math/Frustum.hpp"
#include "engine/math/Plane.hpp"
#include "engine/math/Ray.hpp"
#include "engine/math/Rect.hpp"
#include "engine/testing/MathAssertions.hpp"

namespace engine {
namespace {

::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    return testkit::nearVec(actual, expected, tolerance);
}

// A 2 x 4 x 6 box around (1, 2, 3): it spans [0, 2] x [0, 4] x [0, 6].
Bounds box() { return Bounds({1, 2, 3}, {2, 4, 6}); }

TEST(MathBounds, CornersAndContainmentIncludeTheFaces) {
    const Bounds b = box();
    EXPECT_TRUE(exactlyEqual(b.min(), Vec3(0, 0, 0)));
    EXPECT_TRUE(exactlyEqual(b.max(), Vec3(2, 4, 6)));
    EXPECT_TRUE(exactlyEqual(b.size(), Vec3(2, 4, 6)));
    EXPECT_TRUE(exactlyEqual(b.extents, Vec3(1, 2, 3)));
    EXPECT_TRUE(b.contains({1, 2, 3}));
    EXPECT_TRUE(b.contains({0, 0, 0}));
    EXPECT_TRUE(b.contains({2, 4, 6}));
    EXPECT_FALSE(b.contains({2.001f, 2, 3}));
    EXPECT_FALSE(b.contains({1, -0.001f, 3}));
    EXPECT_TRUE(Bounds::fromMinMax({0, 0, 0}, {2, 4, 6}) == b);
}

TEST(MathBounds, ClosestPointAndSquaredDistance) {
    const Bounds b = box();
    EXPECT_TRUE(exactlyEqual(b.closestPoint({1, 1, 1}), Vec3(1, 1, 1)));  // inside: itself
    EXPECT_TRUE(exactlyEqual(b.closestPoint({5, 2, -1}), Vec3(2, 2, 0)));
    // The closest point is (2, 2, 0), so the offsets are 3, 0 and -1: 9 + 1 = 10. An axis on which
    // the point is within the box adds nothing.
    EXPECT_FLOAT_EQ(b.sqrDistance({5, 2, -1}), 9.0f + 1.0f);
    EXPECT_EQ(b.sqrDistance({1, 1, 1}), 0.0f);
    EXPECT_FLOAT_EQ(b.sqrDistance({-3, 8, 10}), 9.0f + 16.0f + 16.0f);
}

TEST(MathBounds, EncapsulateGrowsToIncludePointsAndBoxes) {
    Bounds b = box();
    b.encapsulate(Vec3(-1, 1, 10));
    EXPECT_TRUE(exactlyEqual(b.min(), Vec3(-1, 0, 0)));
    EXPECT_TRUE(exactlyEqual(b.max(), Vec3(2, 4, 10)));
    b.encapsulate(Vec3(1, 1, 1));  // already inside: unchanged
    EXPECT_TRUE(exactlyEqual(b.max(), Vec3(2, 4, 10)));
    // This box spans 4 to 6 on each axis. It raises the maximum in x and y to 6, while z keeps the
    // larger 10 from the point added before.
    b.encapsulate(Bounds({5, 5, 5}, {2, 2, 2}));
    EXPECT_TRUE(exactlyEqual(b.min(), Vec3(-1, 0, 0)));
    EXPECT_TRUE(exactlyEqual(b.max(), Vec3(6, 6, 10)));
    Bounds grown = box();
    // The amount is added to the full size, so each face moves out by half of it, here 1.
    grown.expand(2.0f);
    EXPECT_TRUE(exactlyEqual(grown.size(), Vec3(4, 6, 8)));
}

TEST(MathBounds, IntersectsCountsTouchingFaces) {
    const Bounds b = box();
    EXPECT_TRUE(b.intersects(Bounds({3, 2, 3}, {2, 2, 2})));  // face to face at x = 2
    // The other box now starts at x = 3.1 - 1 = 2.1, just past the face at 2.
    EXPECT_FALSE(b.intersects(Bounds({3.1f, 2, 3}, {2, 2, 2})));
    EXPECT_TRUE(b.intersects(Bounds({1, 2, 3}, {0.5f, 0.5f, 0.5f})));  // inside
    EXPECT_FALSE(b.intersects(Bounds({1, 10, 3}, {1, 1, 1})));
}

TEST(MathBounds, RayIntersection) {
    const Bounds b = box();
    const auto hit = b.intersectRay(Ray({-5, 1, 1}, {1, 0, 0}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_FLOAT_EQ(*hit, 5.0f);
    // A ray that starts inside reports distance 0, not the distance to the face where it leaves.
    EXPECT_EQ(b.intersectRay(Ray({1, 1, 1}, {0, 1, 0})), 0.0f);             // starts inside
    EXPECT_FALSE(b.intersectRay(Ray({-5, 1, 1}, {-1, 0, 0})).has_value());  // points away
    EXPECT_FALSE(b.intersectRay(Ray({-5, 5, 1}, {1, 0, 0})).has_value());   // passes above
    const auto diagonal = b.intersectRay(Ray({-1, -1, -1}, {1, 1, 1}));
    ASSERT_TRUE(diagonal.has_value());
    // The box is entered at (0, 0, 0), one unit away on each axis. Because the direction has
    // length 1, the result is sqrt(3) and not 1.
    EXPECT_NEAR(*diagonal, std::sqrt(3.0f), 1e-5f);
}

TEST(MathRect, ContainsTheMinEdgesButNotTheMaxEdges) {
    const Rect r{10, 20, 30, 40};
    // The four values are x, y, width and height, so the centre is (10 + 15, 20 + 20).
    EXPECT_TRUE(exactlyEqual(r.center(), Vec2(25, 40)));
    EXPECT_FLOAT_EQ(r.xMax(), 40.0f);
    EXPECT_FLOAT_EQ(r.yMax(), 60.0f);
    EXPECT_TRUE(r.contains({10, 20}));
    EXPECT_FALSE(r.contains({40, 30}));
    EXPECT_FALSE(r.contains({20, 60}));
    EXPECT_TRUE(r.contains({39.9f, 59.9f}));
    EXPECT_TRUE(r.overlaps(Rect{35, 55, 10, 10}));
    EXPECT_FALSE(r.overlaps(Rect{40, 20, 10, 10}));  // sharing an edge is not overlapping
    EXPECT_TRUE(Rect::minMax(10, 20, 40, 60) == r);
}

TEST(MathPlane, FromPointsFollowsTheWindingAndMeasuresSignedDistance) {
    // The normal follows the cross product of the two edges from the first point: +z cross +x is
    // +y. Swapping the last two points would turn it round.
    const Plane p = Plane::fromPoints({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_TRUE(near(p.normal, Vec3::up()));
    EXPECT_FLOAT_EQ(p.signedDistance({3, 5, -2}), 5.0f);
    EXPECT_TRUE(p.getSide({0, 1, 0}));
    EXPECT_FALSE(p.getSide({0, -1, 0}));
    EXPECT_TRUE(p.sameSide({0, -1, 0}, {4, -3, 2}));

    const Plane q = Plane::fromPointNormal({0, 2, 0}, {0, 3, 0});
    EXPECT_TRUE(near(q.normal, Vec3::up()));
    // The signed distance is dot(normal, point) + distance, so a plane at y = 2 facing up stores
    // -2. The normal given with length 3 is normalised first.
    EXPECT_FLOAT_EQ(q.distance, -2.0f);
    EXPECT_TRUE(near(q.closestPoint({7, 9, 1}), Vec3(7, 2, 1)));
    // A point at y = 5 is 3 above the plane; flipping the plane changes only the sign.
    EXPECT_FLOAT_EQ(q.flipped().signedDistance({0, 5, 0}), -3.0f);
}

TEST(MathPlane, RaycastHitsOnlyAheadAndNotWhenParallel) {
    const Plane ground = Plane::fromPointNormal({0, 0, 0}, Vec3::up());
    const auto hit = ground.raycast(Ray({1, 5, 1}, {0, -1, 0}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_FLOAT_EQ(*hit, 5.0f);
    // The direction has length 5 and becomes (0, -0.6, 0.8). Falling 3 units at 0.6 per unit of
    // distance takes 3 / 0.6 = 5.
    const auto slanted = ground.raycast(Ray({0, 3, 0}, {0, -3, 4}));
    ASSERT_TRUE(slanted.has_value());
    EXPECT_FLOAT_EQ(*slanted, 5.0f);
    EXPECT_FALSE(ground.raycast(Ray({1, 5, 1}, {0, 1, 0})).has_value());
    EXPECT_FALSE(ground.raycast(Ray({1, 5, 1}, {1, 0, 0})).has_value());
}

TEST(MathRay, DirectionIsNormalised) {
    const Ray r({1, 1, 1}, {0, 0, 10});
    EXPECT_TRUE(exactlyEqual(r.direction, Vec3::forward()));
    EXPECT_TRUE(exactlyEqual(r.getPoint(3.0f), Vec3(1, 1, 4)));
    // A zero direction has no length to divide by; it stays zero, with no NaN.
    EXPECT_TRUE(exactlyEqual(Ray({0, 0, 0}, Vec3::zero()).direction, Vec3::zero()));
}

// Camera at the origin looking along +z, 90 degrees both ways, near 1, far 100.
Frustum cameraFrustum(const Mat4& cameraToWorld = Mat4::identity()) {
    // The inverse turns the camera's placement into a world-to-camera matrix, so the planes come
    // out in world space.
    return Frustum::fromMatrix(Mat4::perspective(90.0f, 1.0f, 1.0f, 100.0f) * cameraToWorld.inverse());
}

TEST(MathFrustum, PlanesFaceInwardsWithUnitNormals) {
    const Frustum f = cameraFrustum();
    // With 90 degrees both ways the side planes lean 45 degrees, so each normal has two equal
    // parts of sqrt(0.5).
    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(near(f.planes[Frustum::Left].normal, Vec3(h, 0, h)));
    EXPECT_TRUE(near(f.planes[Frustum::Right].normal, Vec3(-h, 0, h)));
    EXPECT_TRUE(near(f.planes[Frustum::Bottom].normal, Vec3(0, h, h)));
    EXPECT_TRUE(near(f.planes[Frustum::Top].normal, Vec3(0, -h, h)));
    EXPECT_TRUE(near(f.planes[Frustum::Near].normal, Vec3::forward()));
    EXPECT_TRUE(near(f.planes[Frustum::Far].normal, Vec3::back()));
    // Near measures z - 1 and far measures 100 - z, so both are positive between the two planes.
    EXPECT_NEAR(f.planes[Frustum::Near].distance, -1.0f, 1e-4f);
    EXPECT_NEAR(f.planes[Frustum::Far].distance, 100.0f, 1e-3f);
    EXPECT_TRUE(f.contains({0, 0, 50}));
    EXPECT_FALSE(f.contains({0, 0, 0.5f}));
}

TEST(MathFrustum, BoxTest) {
    const Frustum f = cameraFrustum();
    struct Case {
        Vec3 center;
        float size;
        bool visible;
        const char* what;
    };
    // At depth 10 the view reaches 10 to each side. The box at x = -10.4 spans -10.9 to -9.9 and
    // crosses the left plane, while the one at -12 ends at -11.5. The box of size 1000 has no
    // corner in view, so testing corners alone would miss it.
    const Case cases[] = {
        {{0, 0, 10}, 1.0f, true, "in front"},
        {{0, 0, -10}, 1.0f, false, "behind"},
        {{0, 0, 150}, 1.0f, false, "beyond the far plane"},
        {{0, 0, 100.4f}, 1.0f, true, "straddling the far plane"},
        {{-10.4f, 0, 10}, 1.0f, true, "straddling the left plane"},
        {{-12, 0, 10}, 1.0f, false, "left of the view"},
        {{0, 12, 10}, 1.0f, false, "above the view"},
        {{0, 0, 0}, 1000.0f, true, "enclosing the whole volume"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.intersects(Bounds(c.center, {c.size, c.size, c.size})), c.visible) << c.what;
    }
}

TEST(MathFrustum, PlanesFollowTheCameraTransform) {
    const Mat4 camera = Mat4::trs({0, 0, 0}, Quat::fromEuler(0, 90, 0), Vec3::one());  // looking along +x
    const auto planes = calculateFrustumPlanes(Mat4::perspective(90.0f, 1.0f, 1.0f, 100.0f) * camera.inverse());
    EXPECT_TRUE(testPlanesAABB(planes, Bounds({10, 0, 0}, {1, 1, 1})));
    // This box was straight ahead before the turn; now it lies to the camera's side.
    EXPECT_FALSE(testPlanesAABB(planes, Bounds({0, 0, 10}, {1, 1, 1})));
    EXPECT_FALSE(testPlanesAABB(planes, Bounds({-10, 0, 0}, {1, 1, 1})));
}

}  // namespace
}  // namespace engine
