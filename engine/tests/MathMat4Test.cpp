/*
 * Checks 4 x 4 transforms, projections and the conversions between world and viewport space.
 * Matrices multiply column vectors, so the right operand acts first, and a view matrix is the
 * inverse of the camera's transform. Viewport points run from (0, 0) at the bottom left to (1, 1)
 * at the top right, with the depth along the camera's forward axis as z. Most results go through
 * rounding and are compared within a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mat4.hpp"
#include "engine/math/Projection.hpp"
#include "engine/testing/MathAssertions.hpp"

namespace engine {
namespace {

::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    return testkit::nearVec(actual, expected, tolerance);
}

::testing::AssertionResult nearMatrix(const Mat4& actual, const Mat4& expected, float tolerance = 1e-5f) {
    // Stops at the first element that differs by more than the tolerance, so the failure message
    // names one element only.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (std::fabs(actual(r, c) - expected(r, c)) > tolerance) {
                return ::testing::AssertionFailure()
                       << "element (" << r << ", " << c << ") is " << actual(r, c) << ", expected " << expected(r, c);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(MathMat4, TrsScalesThenRotatesThenMoves) {
    const Vec3 t{1, 2, 3};
    const Quat r = Quat::fromEuler(0, 90, 0);
    const Vec3 s{2, 3, 4};
    const Mat4 m = Mat4::trs(t, r, s);
    // (0, 0, 1) scales to (0, 0, 4), yaw 90 turns it to (4, 0, 0), then it moves.
    EXPECT_TRUE(near(m.multiplyPoint3x4(Vec3::forward()), Vec3(5, 2, 3)));
    EXPECT_TRUE(near(m.multiplyPoint(Vec3::forward()), Vec3(5, 2, 3)));
    // A vector is scaled and turned but not moved; a direction, on the next line, is only turned
    // and keeps its length of 1.
    EXPECT_TRUE(near(m.multiplyVector(Vec3::forward()), Vec3(4, 0, 0)));
    EXPECT_TRUE(near(m.multiplyDirection(Vec3::forward()), Vec3(1, 0, 0)));
    EXPECT_TRUE(near(m.getPosition(), t));
    // Column-major storage: the translation is in elements 12..14.
    EXPECT_EQ(m.m[12], 1.0f);
    EXPECT_EQ(m.m[14], 3.0f);
    const Vec3 p{0.5f, -1.0f, 2.0f};
    EXPECT_TRUE(near(m.multiplyPoint3x4(p), t + r * scale(s, p)));
    // Read from right to left this is scale, rotate, translate, the same order as in trs.
    EXPECT_TRUE(nearMatrix(m, Mat4::translate(t) * Mat4::rotate(r) * Mat4::scale(s)));
}

TEST(MathMat4, ProductAppliesTheRightOperandFirst) {
    const Mat4 move = Mat4::translate({10, 0, 0});
    const Mat4 turn = Mat4::rotate(Quat::fromEuler(0, 90, 0));
    EXPECT_TRUE(near((move * turn).multiplyPoint(Vec3::forward()), Vec3(11, 0, 0)));
    // Here the move comes first and gives (10, 0, 1). Yaw 90 takes +z to +x and +x to -z, which
    // makes (1, 0, -10).
    EXPECT_TRUE(near((turn * move).multiplyPoint(Vec3::forward()), Vec3(1, 0, -10)));
}

TEST(MathMat4, InverseUndoesTransformsAndProjections) {
    const Mat4 cases[] = {
        Mat4::trs({1, -2, 3}, Quat::fromEuler(20, 30, 40), {2, 0.5f, 3}),
        Mat4::perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f),
        Mat4::orthographic(-4, 4, -3, 3, 0.1f, 100.0f),
    };
    for (const Mat4& m : cases) {
        EXPECT_TRUE(nearMatrix(m * m.inverse(), Mat4::identity(), 1e-4f));
        // Both orders are checked, and both the member and the free inverse are used.
        EXPECT_TRUE(nearMatrix(inverse(m) * m, Mat4::identity(), 1e-4f));
    }
    const Mat4 trs = cases[0];
    // Rotation and translation leave the determinant alone, so it is the product of the three
    // scales, 3.
    EXPECT_NEAR(trs.determinant(), 2.0f * 0.5f * 3.0f, 1e-4f);
    // A zero scale cannot be undone: the zero matrix.
    EXPECT_TRUE(exactlyEqual(Mat4::trs({1, 2, 3}, Quat::identity(), {1, 0, 1}).inverse(), Mat4::zero()));
}

TEST(MathMat4, PerspectiveLooksAlongPlusZIntoMinusOneToOne) {
    const float fov = 90.0f, aspect = 2.0f, zNear = 1.0f, zFar = 101.0f;
    const Mat4 p = Mat4::perspective(fov, aspect, zNear, zFar);
    // multiplyPoint divides by w; without that division the near and far planes would not land on
    // -1 and 1.
    EXPECT_TRUE(near(p.multiplyPoint({0, 0, zNear}), Vec3(0, 0, -1)));
    EXPECT_TRUE(near(p.multiplyPoint({0, 0, zFar}), Vec3(0, 0, 1)));
    // With 90 degrees vertically, the top edge at depth d is at y = d and the
    // right edge at x = aspect * d; +x is on the right.
    EXPECT_NEAR(p.multiplyPoint({0, 10, 10}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.multiplyPoint({0, -10, 10}).y, -1.0f, 1e-5f);
    EXPECT_NEAR(p.multiplyPoint({20, 0, 10}).x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.multiplyPoint({-20, 0, 10}).x, -1.0f, 1e-5f);
    // Behind the camera the homogeneous w is negative.
    EXPECT_LT((p * Vec4(0, 0, -5, 1)).w, 0.0f);
}

TEST(MathMat4, WorldToViewportHasItsOriginBottomLeft) {
    const Mat4 view = Mat4::identity();  // camera at the origin looking along +z
    const Mat4 proj = Mat4::perspective(90.0f, 2.0f, 0.5f, 100.0f);
    EXPECT_TRUE(near(worldToViewport(view, proj, {0, 0, 5}), Vec3(0.5f, 0.5f, 5)));
    // At depth 5 a 90 degree view reaches y = 5, and x = 10 with aspect 2, so this point is the
    // bottom left corner.
    EXPECT_TRUE(near(worldToViewport(view, proj, {-10, -5, 5}), Vec3(0, 0, 5)));
    EXPECT_TRUE(near(worldToViewport(view, proj, {10, 5, 5}), Vec3(1, 1, 5)));
    // x = 5 is half of the reach of 10, so 0.5 in the range -1 to 1 becomes (0.5 + 1) / 2 = 0.75.
    EXPECT_TRUE(near(worldToViewport(view, proj, {5, 0, 5}), Vec3(0.75f, 0.5f, 5)));

    const Mat4 ortho = Mat4::orthographic(-4, 4, -3, 3, 0.1f, 100.0f);
    EXPECT_TRUE(near(worldToViewport(view, ortho, {4, 3, 50}), Vec3(1, 1, 50)));
    // An orthographic view has the same width at every depth: -2 / 4 = -0.5 becomes 0.25. The z
    // returned is still the real depth, 7.
    EXPECT_TRUE(near(worldToViewport(view, ortho, {-2, 0, 7}), Vec3(0.25f, 0.5f, 7)));
}

TEST(MathMat4, ViewportToWorldInvertsWorldToViewport) {
    const Vec3 cameraPos{1, 2, -10};
    const Quat cameraRot = Quat::fromEuler(15, 30, 0);
    // The camera is moved and turned here, so a mix-up of world and camera axes cannot cancel out
    // as it could with an identity view.
    const Mat4 view = Mat4::trs(cameraPos, cameraRot, Vec3::one()).inverse();
    const Mat4 projections[] = {
        Mat4::perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f),
        Mat4::orthographic(-8, 8, -4.5f, 4.5f, 0.3f, 1000.0f),
    };
    const Vec3 points[] = {{3, 4, 5}, {-2, 0, 20}, {1, 2, -9}, {0, -3, 40}};
    for (const Mat4& proj : projections) {
        for (const Vec3& world : points) {
            const Vec3 vp = worldToViewport(view, proj, world);
            // The depth is the distance along the camera's forward axis.
            EXPECT_NEAR(vp.z, dot(world - cameraPos, cameraRot * Vec3::forward()), 1e-4f);
            // The tolerance is wider than usual because errors from the projection and its inverse
            // add up, and the points lie up to about 50 units away.
            EXPECT_TRUE(near(viewportToWorld(view, proj, vp), world, 2e-3f));
        }
        // Depth 0 is the camera's plane.
        EXPECT_NEAR(worldToViewport(view, proj, viewportToWorld(view, proj, {0.3f, 0.6f, 0.0f})).z, 0.0f, 1e-3f);
    }
}

TEST(MathMat4, ViewportRayStartsOnTheNearPlane) {
    const Mat4 view = Mat4::trs({0, 1, 0}, Quat::fromEuler(0, 90, 0), Vec3::one()).inverse();
    const Mat4 proj = Mat4::perspective(60.0f, 1.5f, 0.3f, 1000.0f);
    const Ray center = viewportPointToRay(view, proj, {0.5f, 0.5f});
    // The camera stands at (0, 1, 0) and looks along +x, so the near plane at 0.3 puts the origin
    // at x = 0.3.
    EXPECT_TRUE(near(center.origin, Vec3(0.3f, 1, 0)));
    EXPECT_TRUE(near(center.direction, Vec3::right()));
    const Ray corner = viewportPointToRay(view, proj, {1.0f, 0.0f});
    // Every point on a viewport ray projects back to the viewport point it was made from, here the
    // bottom right corner, so a point 50 units along tests the direction as well as the origin.
    const Vec3 seen = worldToViewport(view, proj, corner.getPoint(50.0f));
    EXPECT_NEAR(seen.x, 1.0f, 1e-4f);
    EXPECT_NEAR(seen.y, 0.0f, 1e-4f);
    EXPECT_NEAR(corner.direction.magnitude(), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
