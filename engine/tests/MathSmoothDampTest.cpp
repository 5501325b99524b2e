#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/SmoothDamp.hpp"

namespace engine {
namespace {

// smoothTime 1 and dt 0.5 give omega = 2, x = 1 and
// k = 1 / (1 + 1 + 0.48 + 0.235) = 1 / 2.715.
constexpr float kK = 1.0f / 2.715f;

TEST(MathSmoothDamp, FirstStepMatchesTheFormula) {
    // change = -10, target' = 10, temp = (0 + 2 * -10) * 0.5 = -10,
    // v = (0 - 2 * -10) * k = 20k, out = 10 + (-10 - 10) * k = 10 - 20k.
    float velocity = 0.0f;
    const float out = smoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.5f);
    EXPECT_NEAR(out, 10.0f - 20.0f * kK, 1e-5f);  // 2.6335175
    EXPECT_NEAR(velocity, 20.0f * kK, 1e-5f);     // 7.3664825
    EXPECT_NEAR(out, 2.6335175f, 1e-5f);
}

TEST(MathSmoothDamp, CarriesVelocityBetweenSteps) {
    // Second step from the first step's state: change = 2.6335175 - 10,
    // temp = (v + 2 * change) * 0.5, v' = (v - 2 * temp) * k, out = 10 + (change + temp) * k.
    float velocity = 0.0f;
    const float first = smoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.5f);
    const float v1 = velocity;
    const float change = first - 10.0f;
    const float temp = (v1 + 2.0f * change) * 0.5f;
    const float second = smoothDamp(first, 10.0f, velocity, 1.0f, 0.5f);
    EXPECT_NEAR(second, 10.0f + (change + temp) * kK, 1e-5f);
    EXPECT_NEAR(velocity, (v1 - 2.0f * temp) * kK, 1e-5f);
    EXPECT_GT(second, first);
    EXPECT_LT(second, 10.0f);
}

TEST(MathSmoothDamp, MaxSpeedLimitsTheChange) {
    // maxSpeed 4 with smoothTime 1 limits change to -4: target' = 4,
    // temp = -4, v = 8k, out = 4 - 8k.
    float velocity = 0.0f;
    const float out = smoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.5f, 4.0f);
    EXPECT_NEAR(out, 4.0f - 8.0f * kK, 1e-5f);  // 1.053407
    EXPECT_NEAR(velocity, 8.0f * kK, 1e-5f);
}

TEST(MathSmoothDamp, OvershootLandsOnTheTargetAndStops) {
    // From 9.9 with velocity 50: out = 10 + (-0.1 + 24.9) * k > 10, so it
    // is clamped to exactly 10 and the velocity is zeroed.
    float velocity = 50.0f;
    EXPECT_EQ(smoothDamp(9.9f, 10.0f, velocity, 1.0f, 0.5f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
    // The same from above.
    velocity = -50.0f;
    EXPECT_EQ(smoothDamp(10.1f, 10.0f, velocity, 1.0f, 0.5f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathSmoothDamp, TinySmoothTimeAndZeroStepStayFinite) {
    float velocity = 0.0f;
    const float out = smoothDamp(0.0f, 1.0f, velocity, 0.0f, 0.02f);  // smoothTime taken as 1e-4
    EXPECT_TRUE(std::isfinite(out));
    EXPECT_NEAR(out, 1.0f, 1e-3f);
    velocity = 3.0f;
    EXPECT_EQ(smoothDamp(5.0f, 5.0f, velocity, 1.0f, 0.0f), 5.0f);
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST(MathSmoothDamp, AngleGoesTheShortWayRound) {
    // 350 -> 10 is +20 degrees: the same as damping 350 -> 370:
    // out = 370 - 40k, v = 40k.
    float velocity = 0.0f;
    const float out = smoothDampAngle(350.0f, 10.0f, velocity, 1.0f, 0.5f);
    EXPECT_NEAR(out, 370.0f - 40.0f * kK, 1e-4f);  // 355.267
    EXPECT_NEAR(velocity, 40.0f * kK, 1e-4f);
}

TEST(MathSmoothDamp, VectorFormLimitsTheLengthAndKeepsTheDirection) {
    // change = (-3, -4, 0) has length 5 > maxChange 2, so it becomes
    // (-1.2, -1.6, 0): target' = (1.2, 1.6, 0), temp = change,
    // v = (2.4, 3.2, 0) k, out = (1.2 - 2.4k, 1.6 - 3.2k, 0).
    Vec3 velocity;
    const Vec3 out = smoothDamp(Vec3::zero(), Vec3(3, 4, 0), velocity, 1.0f, 0.5f, 2.0f);
    EXPECT_NEAR(out.x, 1.2f - 2.4f * kK, 1e-5f);
    EXPECT_NEAR(out.y, 1.6f - 3.2f * kK, 1e-5f);
    EXPECT_EQ(out.z, 0.0f);
    EXPECT_NEAR(velocity.x, 2.4f * kK, 1e-5f);
    EXPECT_NEAR(velocity.y, 3.2f * kK, 1e-5f);
    // Per component the 3:4 direction would have been lost.
    EXPECT_NEAR(out.x / out.y, 0.75f, 1e-5f);
}

TEST(MathSmoothDamp, VectorOvershootIsJudgedAlongTheTravel) {
    // Moving along +x past the target: the whole vector snaps to the target,
    // including the sideways component, and the velocity is zeroed.
    Vec3 velocity{100, 50, 0};
    const Vec3 out = smoothDamp(Vec3::zero(), Vec3(1, 0, 0), velocity, 1.0f, 0.5f);
    EXPECT_TRUE(exactlyEqual(out, Vec3(1, 0, 0)));
    EXPECT_TRUE(exactlyEqual(velocity, Vec3::zero()));

    // Without overshoot the unlimited vector step matches the scalar one on each axis.
    Vec3 v3;
    float vx = 0.0f;
    const Vec3 step = smoothDamp(Vec3::zero(), Vec3(10, 0, 0), v3, 1.0f, 0.5f);
    EXPECT_NEAR(step.x, smoothDamp(0.0f, 10.0f, vx, 1.0f, 0.5f), 1e-6f);
    EXPECT_NEAR(v3.x, vx, 1e-6f);
}

}  // namespace
}  // namespace engine
