/*
 * Checks Random in two ways: exact results from constructed states, and statistics over many draws
 * from fixed seeds. For the exact checks, stateYielding runs the generator's output function
 * backwards, with inverseOdd undoing the multiplications, so that setState can force the next
 * 32-bit output. Other tests cover saving and restoring state, the global generator that seeds new
 * instances, and the distribution of the geometric samplers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/math/Random.hpp"

namespace engine {
namespace {

// Inverse of an odd number modulo 2^32 (Newton's iteration).
std::uint32_t inverseOdd(std::uint32_t a) {
    // For odd a, a * a is 1 modulo 8, so x = a is already right in its low 3 bits. Each step
    // doubles that: 6, 12, 24, 48, which covers all 32 bits. Unsigned wrap-around supplies the
    // modulo, and an even a has no inverse.
    std::uint32_t x = a;
    for (int i = 0; i < 5; ++i) x *= 2u - a * x;
    return x;
}

// A state whose next 32-bit output is `output`: the generator's output
// depends only on the second state word, as rotl(s1 * 5, 7) * 9.
RandomState stateYielding(std::uint32_t output) {
    // The steps are undone last to first: the factor 9, then the rotation by 7 (a right rotation),
    // then the factor 5.
    const std::uint32_t rotated = output * inverseOdd(9u);
    const std::uint32_t times5 = (rotated >> 7) | (rotated << 25);
    RandomState s;
    // The other three words are nonzero so that the state is never all zero, even for output 0,
    // where the second word becomes 0. setState would refuse such a state.
    s.words = {0x12345678u, times5 * inverseOdd(5u), 0x9ABCDEF0u, 0x0F0F0F0Fu};
    return s;
}

TEST(MathRandom, ValueReachesBothEnds) {
    Random r(1);
    r.setState(stateYielding(0xFFFFFFFFu));
    EXPECT_EQ(r.value(), 1.0f);
    r.setState(stateYielding(0x000000FFu));  // the low 8 bits are not used
    EXPECT_EQ(r.value(), 0.0f);
    r.setState(stateYielding(0xFFFFFFFFu));
    EXPECT_EQ(r.range(0.1f, 0.3f), 0.3f);  // the top end is included and never exceeded
    r.setState(stateYielding(0u));
    EXPECT_EQ(r.range(0.1f, 0.3f), 0.1f);
}

TEST(MathRandom, ValueIsUniformOnZeroToOne) {
    Random r(2024);
    const int n = 200000;
    double sum = 0.0, sumSq = 0.0;
    int buckets[10] = {};
    for (int i = 0; i < n; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        sumSq += static_cast<double>(v) * v;
        // value() can return exactly 1, which would index bucket 10, so the top end is folded into
        // bucket 9.
        ++buckets[std::min(9, static_cast<int>(v * 10.0f))];
    }
    const double mean = sum / n;
    EXPECT_NEAR(mean, 0.5, 0.005);
    // A uniform variable on 0 to 1 has variance 1/3 - 1/4 = 1/12.
    EXPECT_NEAR(sumSq / n - mean * mean, 1.0 / 12.0, 0.002);
    // Each bucket expects 20000 hits with a standard deviation of about 134, so the band of 2000
    // leaves wide room for chance.
    for (int b : buckets) EXPECT_NEAR(b, n / 10, n / 100);
}

TEST(MathRandom, IntRangeExcludesTheTopAndCoversEveryValue) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        const int v = r.range(20, 40);
        ASSERT_GE(v, 20);
        ASSERT_LT(v, 40);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 20u);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(r.range(-3, -2), -3);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 3), 5);
    for (int i = 0; i < 1000; ++i) {
        // The span is 2^32 - 1, too wide for a signed int, so the width has to be computed
        // unsigned or in a wider type.
        const int wide = r.range(INT32_MIN, INT32_MAX);
        ASSERT_NE(wide, INT32_MAX);
    }
    for (int i = 0; i < 1000; ++i) ASSERT_GE(r.nextInt(), 0);
}

TEST(MathRandom, FloatRangeStaysWithinBothEndsEitherWayRound) {
    Random r(99);
    for (int i = 0; i < 10000; ++i) {
        const float a = r.range(-2.5f, 7.25f);
        ASSERT_GE(a, -2.5f);
        ASSERT_LE(a, 7.25f);
        // Reversed ends are accepted here and still span the interval, unlike the integer
        // overload.
        const float b = r.range(5.0f, 1.0f);
        ASSERT_GE(b, 1.0f);
        ASSERT_LE(b, 5.0f);
    }
    EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
}

TEST(MathRandom, StateSavesAndRestoresTheSequence) {
    Random r(123);
    // One draw first, so the saved state lies inside the sequence and not at its seeded start.
    r.value();
    const RandomState saved = r.state();
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(r.nextUint());
    r.setState(saved);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(r.nextUint(), first[static_cast<std::size_t>(i)]);

    Random same(123), other(124);
    same.value();
    EXPECT_EQ(same.state(), saved);
    EXPECT_NE(other.state(), Random(123).state());
}

TEST(MathRandom, AllZeroStateIsRefused) {
    LogCapture capture;
    Random r(5);
    const RandomState before = r.state();
    // All zero is a fixed point of this kind of generator, which would output 0 for ever. The call
    // keeps the old state and logs one error.
    r.setState(RandomState{});
    EXPECT_EQ(r.state(), before);
    EXPECT_EQ(capture.count(LogLevel::Error), 1u);
}

TEST(MathRandom, GlobalGeneratorIsSeedableAndSeedsNewInstances) {
    Random::setGlobalSeed(42);
    Random expected(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::global().nextUint(), expected.nextUint());

    Random::setGlobalSeed(7);
    Random a;
    // Seeding again puts the global generator back where it was before a was built, so b gets the
    // same seed.
    Random::setGlobalSeed(7);
    Random b;
    EXPECT_EQ(a.state(), b.state());
    EXPECT_NE(Random::clockSeed(), 0u);
}

TEST(MathRandom, GeometricSamplesHaveTheirShapes) {
    Random r(31337);
    const int n = 50000;
    double circleR2 = 0.0, sphereR2 = 0.0, onZ2 = 0.0;
    Vec3 onMean;
    Vec3 turnedMean;
    for (int i = 0; i < n; ++i) {
        const Vec2 c = r.insideUnitCircle();
        ASSERT_LE(c.sqrMagnitude(), 1.0f);
        circleR2 += c.sqrMagnitude();
        const Vec3 s = r.insideUnitSphere();
        ASSERT_LE(s.sqrMagnitude(), 1.0f);
        sphereR2 += s.sqrMagnitude();
        const Vec3 o = r.onUnitSphere();
        ASSERT_NEAR(o.magnitude(), 1.0f, 1e-5f);
        onMean += o;
        onZ2 += o.z * o.z;
        const Quat q = r.rotation();
        ASSERT_NEAR(std::sqrt(dot(q, q)), 1.0f, 1e-5f);
        turnedMean += q * Vec3::forward();
    }
    // Uniform disc: E[r^2] = 1/2; uniform ball: E[r^2] = 3/5; uniform sphere: E[z^2] = 1/3.
    EXPECT_NEAR(circleR2 / n, 0.5, 0.01);
    // Drawing the radius uniformly would crowd points at the centre and give 1/3 here, and also
    // for the disc.
    EXPECT_NEAR(sphereR2 / n, 0.6, 0.01);
    EXPECT_NEAR(onZ2 / n, 1.0 / 3.0, 0.01);
    // The mean of n random unit vectors has a length of about 1 / sqrt(n), here 0.0045, so 0.02
    // catches a bias and not noise.
    EXPECT_LT((onMean / static_cast<float>(n)).magnitude(), 0.02f);
    EXPECT_LT((turnedMean / static_cast<float>(n)).magnitude(), 0.02f);
}

}  // namespace
}  // namespace engine
