/*
 * Pins the conventions of Quat: which way positive angles turn, the order in which products and
 * Euler angles apply, and how rotations are built from directions, inverted and interpolated.
 * Expectations mostly rotate a basis vector and compare it through near, or compare two rotations
 * with sameRotation. exactlyEqual is kept for results that have to come back exactly, such as the
 * identity returned for degenerate input. Angles are in degrees, except in the last test, where
 * the vector form of rotateTowards takes radians.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Random.hpp"
#include "engine/testing/MathAssertions.hpp"

namespace engine {
namespace {

::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    return testkit::nearVec(actual, expected, tolerance);
}

using testkit::sameRotation;

// Single-axis turns in degrees. Multiplied as yaw * pitch * roll they are the reference that
// fromEuler is checked against.
Quat yaw(float deg) { return Quat::angleAxis(deg, Vec3::up()); }
Quat pitch(float deg) { return Quat::angleAxis(deg, Vec3::right()); }
Quat roll(float deg) { return Quat::angleAxis(deg, Vec3::forward()); }

TEST(MathQuat, PositiveAnglesTurnClockwiseLookingAlongTheAxis) {
    EXPECT_TRUE(near(yaw(90) * Vec3::forward(), Vec3::right()));
    EXPECT_TRUE(near(pitch(90) * Vec3::forward(), Vec3::down()));
    EXPECT_TRUE(near(roll(90) * Vec3::up(), Vec3::left()));
    // fromEuler takes pitch, yaw and roll in that order, so the middle argument is the turn about
    // up.
    EXPECT_TRUE(near(Quat::fromEuler(0, 90, 0) * Vec3::forward(), Vec3::right()));
    EXPECT_TRUE(near(Quat::identity() * Vec3(1, 2, 3), Vec3(1, 2, 3)));
}

TEST(MathQuat, ProductAppliesTheRightOperandFirst) {
    // Pitch first sends forward down, and yaw leaves down alone ...
    EXPECT_TRUE(near((yaw(90) * pitch(90)) * Vec3::forward(), Vec3::down()));
    // ... while yaw first sends it right, which pitch leaves alone.
    EXPECT_TRUE(near((pitch(90) * yaw(90)) * Vec3::forward(), Vec3::right()));
    // Angles away from quarter turns catch swapped or negated terms that the axis-aligned checks
    // could miss.
    const Quat a = Quat::fromEuler(10, 20, 30), b = Quat::fromEuler(-40, 50, 60);
    const Vec3 v{0.3f, -1.2f, 2.0f};
    EXPECT_TRUE(near((a * b) * v, a * (b * v)));
}

TEST(MathQuat, EulerAnglesApplyRollThenPitchThenYaw) {
    // Pitch before yaw: forward goes down and stays down.
    EXPECT_TRUE(near(Quat::fromEuler(90, 90, 0) * Vec3::forward(), Vec3::down()));
    // Roll before yaw: up goes left, then yaw turns left into forward.
    EXPECT_TRUE(near(Quat::fromEuler(0, 90, 90) * Vec3::up(), Vec3::forward()));
    // Roll before pitch: up goes left, which pitch leaves alone.
    EXPECT_TRUE(near(Quat::fromEuler(90, 0, 90) * Vec3::up(), Vec3::left()));
    const float cases[][3] = {{10, 20, 30}, {-75, 160, 5}, {45, -30, 200}};
    for (const auto& e : cases) {
        // The cases store pitch, yaw, roll, hence the index order 1, 0, 2. Roll is the rightmost
        // factor, so it acts first: {-75, 160, 5} becomes yaw(160) * pitch(-75) * roll(5).
        EXPECT_TRUE(sameRotation(Quat::fromEuler(e[0], e[1], e[2]), yaw(e[1]) * pitch(e[0]) * roll(e[2])));
    }
}

TEST(MathQuat, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 in, expected;
    };
    // At 90 of pitch, yaw and roll turn about the same line and only their difference survives:
    // {90, 30, 20} reads back with yaw 30 - 20 = 10 and roll 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 90, 0}, {0, 90, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, 270, 0}, {0, 270, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 0, 180}, {0, 0, 180}},
        {{0, 0, -0.5f}, {0, 0, 359.5f}},
        {{89, 0, 0}, {89, 0, 0}},
        {{-89, 45, 10}, {271, 45, 10}},
        {{270, 0, 0}, {270, 0, 0}},
        {{735, 0, 0}, {15, 0, 0}},
        {{45, 0, 360}, {45, 0, 0}},
        {{0, 359.9f, 0}, {0, 359.9f, 0}},
        // Pitch reads back in [-90, 90]: 120 of pitch is 60 seen with yaw and roll half a turn.
        {{120, 0, 0}, {60, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
        // Straight down: roll folds into yaw.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 e = Quat::fromEuler(c.in).eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(e[axis], 0.0f);
            // The bound is strict because a tiny negative angle plus 360 rounds to 360.0f in
            // float, and that has to be reported as 0.
            EXPECT_LT(e[axis], 360.0f);
            // Comparing through deltaAngle lets 359.999 match an expected 0, being 0.001 degrees
            // away, where a plain difference would be almost 360.
            EXPECT_NEAR(mathf::deltaAngle(e[axis], c.expected[axis]), 0.0f, 2e-3f)
                << "in (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") axis " << axis << " read " << e[axis];
        }
    }
}

TEST(MathQuat, EulerAnglesRebuildTheSameRotation) {
    // The fixed seed gives the same 200 rotations on each run, so a reported index can be
    // reproduced.
    Random random(1234);
    for (int i = 0; i < 200; ++i) {
        const Quat q = random.rotation();
        const Vec3 e = q.eulerAngles();
        // Rotations are compared rather than angles, since several angle triples describe one
        // rotation. The wide tolerance leaves room for pitches near straight up or down, where
        // small errors in the quaternion grow in the angles.
        EXPECT_TRUE(sameRotation(Quat::fromEuler(e), q, 2e-2f)) << i;
    }
}

TEST(MathQuat, AngleAxisRoundTrip) {
    // The axis has length 3, so angleAxis has to normalise it. It reads back as a unit vector of
    // thirds.
    const Quat q = Quat::angleAxis(70.0f, Vec3(1, 2, 2));
    float deg = 0.0f;
    Vec3 axis;
    q.toAngleAxis(deg, axis);
    EXPECT_NEAR(deg, 70.0f, 1e-3f);
    EXPECT_TRUE(near(axis, Vec3(1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f)));
    // A zero axis gives no direction to turn about, so the result is the identity whatever the
    // angle.
    EXPECT_TRUE(exactlyEqual(Quat::angleAxis(45.0f, Vec3::zero()), Quat::identity()));
}

TEST(MathQuat, InverseUndoesTheRotation) {
    const Quat q = Quat::fromEuler(33, -47, 112);
    const Vec3 v{1, -2, 3};
    EXPECT_TRUE(near(q.inverse() * (q * v), v));
    EXPECT_TRUE(sameRotation(q * inverse(q), Quat::identity()));
    // A non-unit quaternion still inverts: q * inverse(q) is the identity.
    const Quat big{0.0f, 2.0f, 0.0f, 2.0f};
    // The squared length of big is 8, so its inverse is the conjugate divided by 8, (0, -0.25, 0,
    // 0.25). The conjugate alone would leave a product of 8 instead of 1 in w.
    EXPECT_TRUE(sameRotation(big * big.inverse(), Quat::identity()));
    // A zero quaternion has no inverse. The identity is returned instead of the NaNs that dividing
    // by its zero length would give.
    EXPECT_TRUE(exactlyEqual(Quat(0, 0, 0, 0).inverse(), Quat::identity()));
}

TEST(MathQuat, LookRotationFacesForwardWithUpAsUpAsPossible) {
    const Quat q = Quat::lookRotation(Vec3(1, 0, 1));
    EXPECT_TRUE(near(q * Vec3::forward(), Vec3(1, 0, 1).normalized()));
    EXPECT_TRUE(near(q * Vec3::up(), Vec3::up()));
    // The vectors here hold degrees, not unit directions, which is why the tolerance is wider than
    // the default.
    EXPECT_TRUE(near(q.eulerAngles(), Vec3(0, 45, 0), 1e-3f));

    const Quat down = Quat::lookRotation(Vec3(0, -1, 1));  // 45 degrees down
    EXPECT_TRUE(near(down.eulerAngles(), Vec3(45, 0, 0), 1e-3f));

    // A custom up rolls the rotation.
    const Quat rolled = Quat::lookRotation(Vec3::forward(), Vec3::right());
    EXPECT_TRUE(near(rolled * Vec3::up(), Vec3::right()));
    EXPECT_TRUE(near(rolled * Vec3::forward(), Vec3::forward()));

    // Forward parallel to up still faces forward.
    const Quat up = Quat::lookRotation(Vec3(0, 5, 0));
    // Only forward is checked: when up gives no guidance, the roll about the view direction is a
    // free choice.
    EXPECT_TRUE(near(up * Vec3::forward(), Vec3::up()));
}

TEST(MathQuat, LookRotationOfZeroIsIdentityAndLogs) {
    LogCapture capture;
    EXPECT_TRUE(exactlyEqual(Quat::lookRotation(Vec3::zero()), Quat::identity()));
    EXPECT_TRUE(capture.hasContaining(LogLevel::Info, "forward vector is zero"));
}

TEST(MathQuat, FromToRotationTakesTheShortestTurn) {
    const Vec3 from{1, 0, 0}, to{0, 3, 3};
    const Quat q = Quat::fromToRotation(from, to);
    EXPECT_TRUE(near(q * from, to.normalized()));
    // Many rotations carry from onto to, but only the one without extra twist turns by no more
    // than the 90 degrees between them.
    EXPECT_NEAR(angle(q, Quat::identity()), 90.0f, 1e-3f);
    // Opposite vectors have a zero cross product and so no unique axis. The test accepts any half
    // turn that lands on back.
    const Quat opposite = Quat::fromToRotation(Vec3::forward(), Vec3::back());
    EXPECT_TRUE(near(opposite * Vec3::forward(), Vec3::back()));
    EXPECT_TRUE(exactlyEqual(Quat::fromToRotation(Vec3::zero(), Vec3::up()), Quat::identity()));
    EXPECT_TRUE(exactlyEqual(Quat::fromToRotation(Vec3::up(), Vec3(0, 2, 0)), Quat::identity()));
}

TEST(MathQuat, AngleBetweenRotations) {
    EXPECT_NEAR(angle(yaw(30), Quat::identity()), 30.0f, 1e-3f);
    EXPECT_NEAR(angle(yaw(30), yaw(-50)), 80.0f, 1e-3f);
    const Quat q = Quat::fromEuler(10, 20, 30);
    // Exact zero is demanded although rounding can leave the dot product just short of 1. At 1 -
    // 6e-8, 2 * acos would already report about 0.04 degrees.
    EXPECT_EQ(angle(q, Quat(-q.x, -q.y, -q.z, -q.w)), 0.0f);  // same rotation, other sign
    EXPECT_EQ(angle(q, q), 0.0f);
    EXPECT_TRUE(q == q);
    EXPECT_FALSE(q == yaw(1));
}

TEST(MathQuat, InterpolationAndRotateTowards) {
    EXPECT_TRUE(sameRotation(slerp(Quat::identity(), yaw(90), 0.5f), yaw(45), 1e-3f));
    EXPECT_TRUE(sameRotation(slerp(Quat::identity(), yaw(90), 2.0f), yaw(90), 1e-3f));
    // Without the clamp, t = 2 carries on past the target: twice 90 degrees is 180.
    EXPECT_TRUE(sameRotation(slerpUnclamped(Quat::identity(), yaw(90), 2.0f), yaw(180), 1e-2f));
    // Along the shorter arc even when the target has the other sign.
    const Quat y = yaw(90);
    EXPECT_TRUE(sameRotation(slerp(Quat::identity(), Quat(-y.x, -y.y, -y.z, -y.w), 0.5f), yaw(45), 1e-3f));
    const Quat l = lerp(Quat::identity(), yaw(90), 0.5f);
    // Blending components shortens the quaternion: halfway here is (0, 0.354, 0, 0.854), of length
    // 0.924, so lerp has to renormalise.
    EXPECT_NEAR(std::sqrt(dot(l, l)), 1.0f, 1e-6f);
    EXPECT_TRUE(sameRotation(l, yaw(45), 1e-3f));

    EXPECT_TRUE(sameRotation(rotateTowards(Quat::identity(), yaw(90), 30.0f), yaw(30), 1e-3f));
    // The step exceeds the 90 degrees left, so the target itself is returned without rounding.
    EXPECT_TRUE(exactlyEqual(rotateTowards(Quat::identity(), yaw(90), 200.0f), yaw(90)));
}

TEST(MathQuat, VectorRotateTowardsTurnsByAtMostTheGivenRadians) {
    // Both limits bind: the direction turns 45 of the 90 degrees, and the length grows by 1, from
    // 2 to 3, instead of reaching 5.
    const Vec3 r = rotateTowards(Vec3(0, 0, 2), Vec3(5, 0, 0), kPi / 4.0f, 1.0f);
    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(near(r, Vec3(3.0f * h, 0.0f, 3.0f * h)));
    EXPECT_TRUE(near(rotateTowards(Vec3(0, 0, 2), Vec3(5, 0, 0), 10.0f, 10.0f), Vec3(5, 0, 0)));
}

}  // namespace
}  // namespace engine
