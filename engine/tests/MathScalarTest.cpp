/*
 * Pins the edge behaviour of the scalar helpers: wrapping of angles, rounding, conversion to int,
 * clamped addition, tolerant comparison and interpolation. Many tests walk a table of inputs and
 * expected values, and the tests share nothing but the NaN constant. EXPECT_EQ marks results that
 * have to be exact, while EXPECT_FLOAT_EQ allows a few units in the last place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/Integers.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {
namespace {

// NaN never equals itself, so tests look at it through std::isnan or through the integer it
// converts to.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathScalar, DeltaAngleFallsInMinus180ExclusiveTo180Inclusive) {
    struct Case {
        float current, target, expected;
    };
    // The result is target - current moved by whole turns: 181 becomes 181 - 360 = -179, while a
    // difference of -180 is reported as +180.
    const Case cases[] = {
        {0.0f, 180.0f, 180.0f},  {0.0f, -180.0f, 180.0f}, {10.0f, 190.0f, 180.0f}, {10.0f, -170.0f, 180.0f},
        {0.0f, 181.0f, -179.0f}, {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f}, {0.0f, 720.0f, 0.0f},
        {0.0f, 540.0f, 180.0f},  {0.0f, -540.0f, 180.0f}, {-90.0f, 90.0f, 180.0f}, {0.0f, 179.5f, 179.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(mathf::deltaAngle(c.current, c.target), c.expected) << c.current << " -> " << c.target;
    }
}

TEST(MathScalar, AnglesLerpAndMoveTheShortWayRound) {
    // The result is not wrapped: 350 plus half of the 20 degree difference is 360, not 0. Callers
    // that need 0 to 360 have to wrap it themselves.
    EXPECT_FLOAT_EQ(mathf::lerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(mathf::lerpAngle(10.0f, 350.0f, 0.25f), 5.0f);
    EXPECT_FLOAT_EQ(mathf::lerpAngle(350.0f, 10.0f, 2.0f), 370.0f);  // t is clamped to 1
    EXPECT_FLOAT_EQ(mathf::moveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // On arrival the target comes back as it was given, 10, whereas lerpAngle reaches the same
    // direction as 370.
    EXPECT_FLOAT_EQ(mathf::moveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);  // arrives: exactly the target
    EXPECT_FLOAT_EQ(mathf::moveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
}

TEST(MathScalar, MoveTowardsStopsAtTheTarget) {
    EXPECT_FLOAT_EQ(mathf::moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(mathf::moveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(mathf::moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(mathf::moveTowards(0.0f, 10.0f, -2.0f), -2.0f);  // a negative step moves away
}

TEST(MathScalar, RepeatAndPingPongWrapIntoTheirRanges) {
    EXPECT_FLOAT_EQ(mathf::repeat(370.0f, 360.0f), 10.0f);
    // Negative input wraps up into the range, where std::fmod would give -10.
    EXPECT_FLOAT_EQ(mathf::repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_FLOAT_EQ(mathf::repeat(720.0f, 360.0f), 0.0f);
    EXPECT_FLOAT_EQ(mathf::pingPong(1.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(mathf::pingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(mathf::pingPong(4.0f, 2.0f), 0.0f);
    // The wave repeats every 2 * length = 4: 5.5 wraps to 1.5 on the rising half. In the next line
    // -0.5 wraps to 3.5 on the falling half and gives 4 - 3.5 = 0.5.
    EXPECT_FLOAT_EQ(mathf::pingPong(5.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(mathf::pingPong(-0.5f, 2.0f), 0.5f);
}

TEST(MathScalar, RoundingGoesHalfToEven) {
    struct Case {
        float in;
        float expected;
    };
    // Adding 0.5 and taking the floor would fail on more than the ties. In float, 0.49999997 + 0.5
    // rounds to 1, and 8388609 + 0.5 rounds to 8388610, since floats there are 1 apart.
    const Case cases[] = {
        {0.5f, 0.0f},
        {1.5f, 2.0f},
        {2.5f, 2.0f},
        {3.5f, 4.0f},
        {-0.5f, 0.0f},
        {-1.5f, -2.0f},
        {-2.5f, -2.0f},
        {0.49999997f, 0.0f},
        {2.5000002f, 3.0f},
        {-2.4f, -2.0f},
        {1.0f, 1.0f},
        {-0.0f, 0.0f},
        {8388609.0f, 8388609.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mathf::round(c.in), c.expected) << c.in;
        EXPECT_EQ(mathf::roundToInt(c.in), static_cast<int>(c.expected)) << c.in;
    }
    EXPECT_TRUE(std::isnan(mathf::round(kNaN)));
    EXPECT_EQ(mathf::round(kInfinity), kInfinity);
    // EXPECT_EQ treats -0 and 0 as equal, so the table cannot see the sign and it is tested here.
    EXPECT_FALSE(std::signbit(mathf::round(-0.5f)));  // reads as 0, not -0
}

TEST(MathScalar, FloorAndCeilToInt) {
    EXPECT_EQ(mathf::floorToInt(-1.5f), -2);
    EXPECT_EQ(mathf::ceilToInt(-1.5f), -1);
    EXPECT_EQ(mathf::floorToInt(1.999f), 1);
    EXPECT_EQ(mathf::ceilToInt(1.001f), 2);
    // NaN and values outside the int range share the INT32_MIN result of toInt.
    EXPECT_EQ(mathf::floorToInt(kNaN), INT32_MIN);
    EXPECT_EQ(mathf::ceilToInt(3e9f), INT32_MIN);
}

TEST(MathScalar, ToIntTruncatesAndMapsEverythingUnrepresentableToIntMin) {
    struct Case {
        float in;
        int expected;
    };
    // In C++ converting an out-of-range float or NaN to int is undefined, so the range has to be
    // tested before the cast. Floats just below 2^31 are 128 apart, which makes 2147483520 the
    // largest that fits.
    const Case cases[] = {
        {1.9f, 1},
        {-1.9f, -1},
        {0.99999994f, 0},
        {-0.0f, 0},
        {2147483520.0f, 2147483520},  // largest float below 2^31
        {-2147483648.0f, INT32_MIN},  // -2^31 itself is representable
        {2147483648.0f, INT32_MIN},   // 2^31 is not
        {3e9f, INT32_MIN},
        {-3e9f, INT32_MIN},
        {kInfinity, INT32_MIN},
        {-kInfinity, INT32_MIN},
        {kNaN, INT32_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(toInt(c.in), c.expected) << c.in;
}

TEST(MathScalar, AddClampedNeverWraps) {
    EXPECT_EQ(addClamped(3, 4), 7);
    EXPECT_EQ(addClamped(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(addClamped(INT32_MIN, -1), INT32_MIN);
    // The true sum, 4294967294, is clamped to 100. A sum wrapped to 32 bits would be -2 and end up
    // at 0.
    EXPECT_EQ(addClamped(INT32_MAX, INT32_MAX, 0, 100), 100);
    EXPECT_EQ(addClamped(5, 7, 0, 10), 10);
    EXPECT_EQ(addClamped(-5, 2, 0, 10), 0);
    // No wider standard integer type is guaranteed for 64-bit operands, so overflow has to be
    // recognised without forming the plain sum.
    EXPECT_EQ(addClamped(std::int64_t{INT64_MAX}, std::int64_t{5}, std::int64_t{0}, std::int64_t{INT64_MAX}),
              INT64_MAX);
    EXPECT_EQ(addClamped(std::int64_t{INT64_MIN}, std::int64_t{-5}, std::int64_t{INT64_MIN}, std::int64_t{0}),
              INT64_MIN);
}

TEST(MathScalar, ApproximatelyScalesWithMagnitudeAndFloorsAtEightSmallestFloats) {
    EXPECT_TRUE(mathf::approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(mathf::approximately(1.0f, 1.00001f));
    // These two cases bracket the relative tolerance between 5e-7 and 2e-6: at one million a gap
    // of 0.5 passes and a gap of 2 fails.
    EXPECT_TRUE(mathf::approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(mathf::approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(mathf::approximately(0.0f, kSmallestFloat * 7.0f));
    EXPECT_FALSE(mathf::approximately(0.0f, kSmallestFloat * 9.0f));
    // Scaling with the larger operand does not help next to zero: a fraction of 1e-30 is far
    // smaller than the gap of 1e-30 itself.
    EXPECT_FALSE(mathf::approximately(0.0f, 1e-30f));
}

TEST(MathScalar, SignOfZeroIsPlusOne) {
    EXPECT_EQ(mathf::sign(0.0f), 1.0f);
    // -0 is not less than zero, so it counts as positive too.
    EXPECT_EQ(mathf::sign(-0.0f), 1.0f);
    EXPECT_EQ(mathf::sign(-2.0f), -1.0f);
    EXPECT_EQ(mathf::sign(kSmallestFloat), 1.0f);
}

TEST(MathScalar, LerpsAndInverseLerp) {
    EXPECT_FLOAT_EQ(mathf::lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(mathf::lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_FLOAT_EQ(mathf::lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(mathf::lerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_FLOAT_EQ(mathf::inverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_FLOAT_EQ(mathf::inverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // A descending range works as well: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(mathf::inverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    EXPECT_EQ(mathf::inverseLerp(5.0f, 5.0f, 5.0f), 0.0f);  // no range: 0, not NaN
    EXPECT_EQ(mathf::clamp(7, 0, 5), 5);
}

TEST(MathScalar, Atan2IsInRadians) {
    // The arguments are y, then x, as in std::atan2, so (1, 0) points along +y.
    EXPECT_FLOAT_EQ(mathf::atan2(1.0f, 0.0f), kPi / 2.0f);
    EXPECT_FLOAT_EQ(mathf::atan2(1.0f, 1.0f) * kRad2Deg, 45.0f);
    EXPECT_FLOAT_EQ(mathf::atan2(0.0f, -1.0f), kPi);
}

}  // namespace
}  // namespace engine
