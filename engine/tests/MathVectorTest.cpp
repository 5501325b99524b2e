/*
 * Pins the vector helpers on Vec2, Vec3 and Vec4: products, normalisation, equality, angles,
 * projection and interpolation, with the results for zero-length and degenerate input. Results
 * that involve rounding go through near. exactlyEqual is used where a zero, an end point or an
 * unchanged input has to come back as it is, because operator== on these types is itself tolerant.
 * The basis vectors fix the frame: +x is right, +y is up and +z is forward.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/math/Vec4.hpp"
#include "engine/testing/MathAssertions.hpp"

namespace engine {
namespace {

::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    return testkit::nearVec(actual, expected, tolerance);
}

TEST(MathVector, CrossProductIsStandardInTheLeftHandedFrame) {
    // Moving forward (+z), cross(direction, up) points to the left (-x).
    EXPECT_TRUE(exactlyEqual(cross(Vec3::forward(), Vec3::up()), Vec3::left()));
    // Swapping the operands flips the result, so the order matters to callers that derive a side
    // vector from a direction and up.
    EXPECT_TRUE(exactlyEqual(cross(Vec3::right(), Vec3::up()), Vec3::forward()));
    EXPECT_TRUE(exactlyEqual(cross(Vec3::up(), Vec3::forward()), Vec3::right()));
    const Vec3 a{2.0f, 3.0f, 5.0f};
    // By components: (3 * 0 - 5 * 1, 5 * 0 - 2 * 0, 2 * 1 - 3 * 0) = (-5, 0, 2).
    EXPECT_TRUE(exactlyEqual(cross(a, Vec3::up()), Vec3(-5.0f, 0.0f, 2.0f)));
    EXPECT_TRUE(exactlyEqual(cross(a, a), Vec3::zero()));
}

TEST(MathVector, NormalisingAtMostOneHundredThousandthGivesZero) {
    // The cut-off itself counts as zero, while twice that length normalises as usual. Callers get
    // a zero vector for a direction too short to trust, never NaN.
    EXPECT_TRUE(exactlyEqual(Vec3(1e-5f, 0.0f, 0.0f).normalized(), Vec3::zero()));
    EXPECT_TRUE(exactlyEqual(Vec3(0.0f, 0.0f, 0.0f).normalized(), Vec3::zero()));
    EXPECT_TRUE(near(Vec3(2e-5f, 0.0f, 0.0f).normalized(), Vec3::right()));
    EXPECT_TRUE(near(Vec3(3.0f, 4.0f, 0.0f).normalized(), Vec3(0.6f, 0.8f, 0.0f)));
    EXPECT_TRUE(exactlyEqual(Vec2(0.0f, 1e-5f).normalized(), Vec2::zero()));
    EXPECT_TRUE(exactlyEqual(Vec4(0.0f, 0.0f, 0.0f, 1e-5f).normalized(), Vec4::zero()));
    Vec3 v{0.0f, -7.0f, 0.0f};
    // The in-place form changes v itself, where normalized() returns a new vector.
    v.normalize();
    EXPECT_TRUE(exactlyEqual(v, Vec3::down()));
}

TEST(MathVector, EqualityToleratesSquaredDifferencesBelowOneTenBillionth) {
    const Vec3 a{1.0f, 2.0f, 3.0f};
    // The squared difference is 1e-12, below the limit of 1e-10. An offset of 1e-4 squares to 1e-8
    // and counts as different. With such a tolerance a == b and b == c do not imply a == c.
    EXPECT_TRUE(a == a + Vec3(1e-6f, 0.0f, 0.0f));
    EXPECT_FALSE(exactlyEqual(a, a + Vec3(1e-6f, 0.0f, 0.0f)));
    EXPECT_FALSE(a == a + Vec3(1e-4f, 0.0f, 0.0f));
    EXPECT_TRUE(a != a + Vec3(0.0f, 0.0f, 1e-4f));
    EXPECT_TRUE(Vec2(1.0f, 1.0f) == Vec2(1.0f, 1.000001f));
    EXPECT_FALSE(Vec2(1.0f, 1.0f) == Vec2(1.0f, 1.0001f));
}

TEST(MathVector, AngleIsInDegreesAndZeroForZeroVectors) {
    struct Case {
        Vec3 from, to;
        float expected;
    };
    const Case cases[] = {
        {Vec3::zero(), Vec3::forward(), 0.0f},        {Vec3::forward(), Vec3::zero(), 0.0f},
        {Vec3(1e-8f, 0, 0), Vec3(0, 1e-8f, 0), 0.0f},  // |a||b| = 1e-16: below the cut-off
        {Vec3::right(), Vec3::up(), 90.0f},           {Vec3::right(), Vec3::left(), 180.0f},
        {Vec3(1, 1, 1), Vec3(2, 2, 2), 0.0f},  // rounding must not push the cosine past 1
        {Vec3(1, 0, 0), Vec3(1, 1, 0), 45.0f},
    };
    for (const Case& c : cases) {
        const float a = angle(c.from, c.to);
        EXPECT_FALSE(std::isnan(a));
        // The cosine is poorly conditioned near 1: one float step below 1 already reads as about
        // 0.02 degrees, which sets this tolerance.
        EXPECT_NEAR(a, c.expected, 2e-2f);
    }
    EXPECT_FLOAT_EQ(angle(Vec2::right(), Vec2::up()), 90.0f);
    EXPECT_EQ(angle(Vec2::zero(), Vec2::up()), 0.0f);
}

TEST(MathVector, SignedAngleTakesItsSignFromTheAxis) {
    // The sign follows the side of the axis on which cross(from, to) lies. Forward cross right is
    // up, so up as axis gives +90 and down gives -90.
    EXPECT_FLOAT_EQ(signedAngle(Vec3::forward(), Vec3::right(), Vec3::up()), 90.0f);
    EXPECT_FLOAT_EQ(signedAngle(Vec3::forward(), Vec3::left(), Vec3::up()), -90.0f);
    EXPECT_FLOAT_EQ(signedAngle(Vec3::forward(), Vec3::right(), Vec3::down()), -90.0f);
    // Parallel vectors have a zero cross product, which counts as positive.
    EXPECT_FLOAT_EQ(signedAngle(Vec3::forward(), Vec3::back(), Vec3::up()), 180.0f);
    // In two dimensions there is no axis argument: turning from +x towards +y is positive.
    EXPECT_FLOAT_EQ(signedAngle(Vec2::right(), Vec2::up()), 90.0f);
    EXPECT_FLOAT_EQ(signedAngle(Vec2::up(), Vec2::right()), -90.0f);
}

TEST(MathVector, ProjectionsAndReflection) {
    // The target need not be a unit vector: dot 8 over squared length 4 is 2, and 2 * (0, 2, 0) =
    // (0, 4, 0). projectOnPlane returns what is left, (3, 0, 0).
    EXPECT_TRUE(near(project(Vec3(3, 4, 0), Vec3(0, 2, 0)), Vec3(0, 4, 0)));
    EXPECT_TRUE(near(projectOnPlane(Vec3(3, 4, 0), Vec3(0, 2, 0)), Vec3(3, 0, 0)));
    EXPECT_TRUE(exactlyEqual(project(Vec3(3, 4, 0), Vec3::zero()), Vec3::zero()));
    // A zero normal defines no plane. The part along it is zero, so the vector comes back
    // unchanged.
    EXPECT_TRUE(exactlyEqual(projectOnPlane(Vec3(3, 4, 0), Vec3::zero()), Vec3(3, 4, 0)));
    // Reflection is v - 2 * dot(v, n) * n: the dot product is -1, so twice up is added to (1, -1,
    // 0).
    EXPECT_TRUE(near(reflect(Vec3(1, -1, 0), Vec3::up()), Vec3(1, 1, 0)));
    EXPECT_TRUE(near(reflect(Vec3(0, 0, 5), Vec3::back()), Vec3(0, 0, -5)));
}

TEST(MathVector, MoveTowardsAndClampMagnitude) {
    EXPECT_TRUE(near(moveTowards(Vec3::zero(), Vec3(10, 0, 0), 3.0f), Vec3(3, 0, 0)));
    // Only 0.5 remains and the step is 3, so the target is returned exactly and not overshot.
    EXPECT_TRUE(exactlyEqual(moveTowards(Vec3(1, 2, 3), Vec3(1.5f, 2, 3), 3.0f), Vec3(1.5f, 2, 3)));
    // The distance is 5, so a step of 2.5 covers half of each component.
    EXPECT_TRUE(near(moveTowards(Vec3(0, 0, 0), Vec3(0, 3, 4), 2.5f), Vec3(0, 1.5f, 2.0f)));
    EXPECT_TRUE(near(clampMagnitude(Vec3(3, 4, 0), 2.5f), Vec3(1.5f, 2.0f, 0.0f)));
    EXPECT_TRUE(exactlyEqual(clampMagnitude(Vec3(3, 4, 0), 10.0f), Vec3(3, 4, 0)));
    // The Vec2 result is widened to a Vec3 so that near can compare it.
    EXPECT_TRUE(near(Vec3(moveTowards(Vec2(0, 0), Vec2(4, 0), 1.0f)), Vec3(1, 0, 0)));
}

TEST(MathVector, LerpClampsAndLerpUnclampedExtrapolates) {
    const Vec3 a{1, 2, 3}, b{3, 2, 1};
    EXPECT_TRUE(near(lerp(a, b, 0.5f), Vec3(2, 2, 2)));
    EXPECT_TRUE(exactlyEqual(lerp(a, b, 2.0f), b));
    EXPECT_TRUE(exactlyEqual(lerp(a, b, -1.0f), a));
    // a + 2 * (b - a) = (1, 2, 3) + 2 * (2, 0, -2) = (5, 2, -1).
    EXPECT_TRUE(near(lerpUnclamped(a, b, 2.0f), Vec3(5, 2, -1)));
}

TEST(MathVector, SlerpTurnsTheDirectionAndBlendsTheLength) {
    const float h = std::sqrt(0.5f);
    // Halfway, the length is the mean of 1 and 2, and the direction is 45 degrees between the
    // axes, which gives 1.5 * h on each. A plain lerp would give (0.5, 0, 1).
    EXPECT_TRUE(near(slerp(Vec3(1, 0, 0), Vec3(0, 0, 2), 0.5f), Vec3(1.5f * h, 0, 1.5f * h)));
    EXPECT_TRUE(near(slerp(Vec3(1, 0, 0), Vec3(0, 0, 2), 3.0f), Vec3(0, 0, 2)));
    // Opposite directions still turn through a perpendicular, keeping the length.
    const Vec3 halfway = slerp(Vec3(1, 0, 0), Vec3(-1, 0, 0), 0.5f);
    // Any perpendicular is an equally good path between opposite vectors, so only the length and
    // the vanished x are checked.
    EXPECT_NEAR(halfway.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(halfway.x, 0.0f, 1e-5f);
    // A zero end falls back to a straight line.
    EXPECT_TRUE(near(slerp(Vec3::zero(), Vec3(0, 0, 2), 0.5f), Vec3(0, 0, 1)));
}

TEST(MathVector, ComponentWiseHelpers) {
    EXPECT_TRUE(exactlyEqual(scale(Vec3(1, 2, 3), Vec3(2, 3, 4)), Vec3(2, 6, 12)));
    EXPECT_TRUE(exactlyEqual(min(Vec3(1, 5, 3), Vec3(2, 3, 4)), Vec3(1, 3, 3)));
    EXPECT_TRUE(exactlyEqual(max(Vec3(1, 5, 3), Vec3(2, 3, 4)), Vec3(2, 5, 4)));
    EXPECT_FLOAT_EQ(distance(Vec3(1, 1, 1), Vec3(1, 4, 5)), 5.0f);
    EXPECT_FLOAT_EQ(dot(Vec4(1, 2, 3, 4), Vec4(1, 1, 1, 1)), 10.0f);
    Vec3 v{1, 2, 3};
    // Indexing yields a reference, so writing v[1] changes y. Indices 0, 1 and 2 stand for x, y
    // and z.
    v[1] = 7.0f;
    EXPECT_EQ(v.y, 7.0f);
    EXPECT_EQ(v[2], 3.0f);
}

}  // namespace
}  // namespace engine
