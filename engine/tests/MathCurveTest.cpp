/*
 * Evaluates keyframed curves and colour gradients at sample times and compares the results with
 * values worked out by hand. A Curve keeps its keys sorted by time and blends the two keys around
 * the sample with a cubic Hermite; times outside the keys go through a wrap mode first. A Gradient
 * reads separate colour and alpha key lists at the same time and joins the results.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/math/Curve.hpp"
#include "engine/math/Gradient.hpp"

namespace engine {
namespace {

TEST(MathCurve, DefaultIsTheLineFromZeroToOne) {
    const Curve c;
    EXPECT_FLOAT_EQ(c.evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(c.evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(c.evaluate(-3.0f), 0.0f);  // clamped before
    EXPECT_FLOAT_EQ(c.evaluate(7.0f), 1.0f);   // and after
}

TEST(MathCurve, HermiteSegmentsUseBothTangents) {
    // Flat tangents from (0, 0) to (2, 4): the midpoint is the mean of the values.
    const Curve flat({Keyframe(0, 0), Keyframe(2, 4)});
    EXPECT_FLOAT_EQ(flat.evaluate(1.0f), 2.0f);
    // s = 0.25: h00 = 0.84375, h01 = 0.15625 -> 0.625.
    EXPECT_FLOAT_EQ(flat.evaluate(0.5f), 0.625f);

    // Out-tangent 1 and in-tangent 3 over a span of 2: m0 = 2, m1 = 6.
    // s = 0.5: 0.5 * 4 + 0.125 * 2 - 0.125 * 6 = 1.5.
    // s = 0.25: 0.15625 * 4 + 0.140625 * 2 - 0.046875 * 6 = 0.625.
    const Curve sloped({Keyframe(0, 0, 0, 1), Keyframe(2, 4, 3, 0)});
    EXPECT_FLOAT_EQ(sloped.evaluate(1.0f), 1.5f);
    EXPECT_FLOAT_EQ(sloped.evaluate(0.5f), 0.625f);
    EXPECT_FLOAT_EQ(sloped.evaluate(2.0f), 4.0f);
}

TEST(MathCurve, InfiniteTangentMakesAStep) {
    // The arguments are time, value, in-tangent and out-tangent. The infinite out-tangent holds
    // the value 1 through the whole first segment.
    const Curve outStep({Keyframe(0, 1, 0, kInfinity), Keyframe(1, 5), Keyframe(2, 9)});
    EXPECT_FLOAT_EQ(outStep.evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(outStep.evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(outStep.evaluate(0.999f), 1.0f);
    EXPECT_FLOAT_EQ(outStep.evaluate(1.0f), 5.0f);  // the next key's time takes the next key's value
    EXPECT_FLOAT_EQ(outStep.evaluate(1.5f), 7.0f);  // the following segment is smooth again

    // An infinite in-tangent on the later key makes the same step as an infinite out-tangent on
    // the earlier one.
    const Curve inStep({Keyframe(0, 1), Keyframe(1, 5, kInfinity, 0)});
    EXPECT_FLOAT_EQ(inStep.evaluate(0.7f), 1.0f);
    EXPECT_FLOAT_EQ(inStep.evaluate(1.0f), 5.0f);
}

TEST(MathCurve, WrapModesBeforeAndAfterTheKeys) {
    // A straight line from (0, 0) to (2, 4), so value = 2 * wrapped time.
    struct Case {
        WrapMode pre, post;
        float time, expected;
    };
    // The keys span 2, so Loop repeats every 2 and PingPong every 4. Loop takes 5.5 to 5.5 - 4 =
    // 1.5, value 3. PingPong takes 2.5 to 4 - 2.5 = 1.5, value 3, and 4.5 to 0.5, value 1.
    const Case cases[] = {
        {WrapMode::Clamp, WrapMode::Clamp, -1.0f, 0.0f},    {WrapMode::Clamp, WrapMode::Clamp, 5.0f, 4.0f},
        {WrapMode::Clamp, WrapMode::Loop, 3.0f, 2.0f},      {WrapMode::Clamp, WrapMode::Loop, 5.5f, 3.0f},
        {WrapMode::Loop, WrapMode::Clamp, -0.5f, 3.0f},     {WrapMode::Clamp, WrapMode::PingPong, 2.5f, 3.0f},
        {WrapMode::Clamp, WrapMode::PingPong, 4.5f, 1.0f},  {WrapMode::Clamp, WrapMode::PingPong, 6.0f, 4.0f},
        {WrapMode::PingPong, WrapMode::Clamp, -0.5f, 1.0f}, {WrapMode::PingPong, WrapMode::Clamp, -3.0f, 2.0f},
    };
    for (const Case& c : cases) {
        Curve line = Curve::linear(0, 0, 2, 4);
        line.preWrapMode = c.pre;
        line.postWrapMode = c.post;
        EXPECT_NEAR(line.evaluate(c.time), c.expected, 1e-5f) << "time " << c.time;
    }
}

TEST(MathCurve, KeysStaySortedAndTimesUnique) {
    Curve c({Keyframe(2, 20), Keyframe(0, 0)});
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c.keys()[0].time, 0.0f);
    // addKey returns the index where the key lands in time order. An insertion shifts the indices
    // of the later keys, so an index kept from before may point to another key.
    EXPECT_EQ(c.addKey(1.0f, 10.0f), 1);
    EXPECT_EQ(c.addKey(3.0f, 30.0f), 3);
    EXPECT_EQ(c.addKey(-1.0f, -10.0f), 0);
    EXPECT_FALSE(c.addKey(1.0f, 99.0f).has_value());  // that time is taken
    ASSERT_EQ(c.length(), 5);
    for (int i = 1; i < c.length(); ++i) EXPECT_LT(c.keys()[i - 1].time, c.keys()[i].time);
    EXPECT_FLOAT_EQ(c.evaluate(1.0f), 10.0f);

    // The key at time -1 is taken out of the order first; next to 0, 1, 2 and 3 the new time 2.5
    // then lands at index 3.
    EXPECT_EQ(c.moveKey(0, Keyframe(2.5f, 25.0f)), 3);
    EXPECT_FALSE(c.moveKey(0, Keyframe(3.0f, 0.0f)).has_value());
    EXPECT_TRUE(c.removeKey(0));
    EXPECT_EQ(c.length(), 4);
}

TEST(MathCurve, BadKeyIndexIsLoggedAndChangesNothing) {
    LogCapture capture;
    Curve c;
    EXPECT_FALSE(c.removeKey(5));
    EXPECT_FALSE(c.moveKey(-1, Keyframe(0.5f, 0.5f)).has_value());
    EXPECT_EQ(c.length(), 2);
    EXPECT_EQ(capture.count(LogLevel::Error), 2u);
}

TEST(MathCurve, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(Curve(std::vector<Keyframe>{}).evaluate(0.5f), 0.0f);
    const Curve one({Keyframe(3, 7)});
    EXPECT_EQ(one.evaluate(-100.0f), 7.0f);
    EXPECT_EQ(one.evaluate(100.0f), 7.0f);
    EXPECT_FLOAT_EQ(Curve::constant(0, 1, 4).evaluate(0.3f), 4.0f);
    // Both ends are flat, so the value is 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(Curve::easeInOut(0, 0, 1, 1).evaluate(0.25f), 0.15625f);
}

TEST(MathGradient, DefaultIsOpaqueWhite) {
    const Gradient g;
    EXPECT_TRUE(exactlyEqual(g.evaluate(0.0f), Color::white()));
    EXPECT_TRUE(exactlyEqual(g.evaluate(0.7f), Color::white()));
}

TEST(MathGradient, BlendsColourAndAlphaKeysSeparately) {
    const Gradient g({{Color::red(), 0.0f}, {Color::blue(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    // Red to blue is a quarter done at 0.25, but the alpha keys end at 0.5, so alpha is already
    // halfway from 1 to 0.
    EXPECT_TRUE(g.evaluate(0.25f) == Color(0.75f, 0.0f, 0.25f, 0.5f));
    EXPECT_TRUE(g.evaluate(0.75f) == Color(0.25f, 0.0f, 0.75f, 0.0f));  // past the last alpha key
    EXPECT_TRUE(g.evaluate(-1.0f) == Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(g.evaluate(2.0f) == Color(0.0f, 0.0f, 1.0f, 0.0f));
}

TEST(MathGradient, KeysInsideTheRangeHoldTheEndsAndFixedModeSteps) {
    // With no alpha keys the gradient is opaque, as the alpha of 1 below shows.
    Gradient g({{Color::green(), 0.5f}, {Color::red(), 0.2f}, {Color::blue(), 0.8f}}, {});
    EXPECT_TRUE(g.evaluate(0.0f) == Color::red());  // before the first key (keys were sorted)
    // (0.35 - 0.2) / (0.5 - 0.2) = 0.5, halfway from the red key to the green one.
    EXPECT_TRUE(g.evaluate(0.35f) == Color(0.5f, 0.5f, 0.0f, 1.0f));
    EXPECT_TRUE(g.evaluate(1.0f) == Color::blue());
    g.mode = GradientMode::Fixed;
    // Fixed mode takes the first key at or after the time: 0.3 and 0.5 give the green key at 0.5,
    // and 0.6 gives the blue key at 0.8.
    EXPECT_TRUE(g.evaluate(0.3f) == Color::green());
    EXPECT_TRUE(g.evaluate(0.5f) == Color::green());
    EXPECT_TRUE(g.evaluate(0.6f) == Color::blue());
    EXPECT_TRUE(g.evaluate(0.1f) == Color::red());
}

}  // namespace
}  // namespace engine
