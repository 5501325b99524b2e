/*
 * Generates pseudo-random numbers with xoshiro128** over four 32-bit words. Every draw ends in
 * nextUint, which advances the state, so an equal seed or restored state replays the same results
 * only when the same calls follow in the same order. An all-zero state would yield zero forever,
 * so setSeed and setState both keep it out.
 */
#include "engine/math/Random.hpp"

#include <chrono>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

// Advances x in place, so consecutive calls give different words and even seed 0 spreads over the
// whole state.
std::uint64_t splitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

bool allZero(const RandomState& s) { return (s.words[0] | s.words[1] | s.words[2] | s.words[3]) == 0; }

constexpr float kTwoPi = kPi * 2.0f;

}  // namespace

// Takes two draws from the shared generator, which shifts its sequence; after setGlobalSeed,
// generators built this way repeat as well.
Random::Random() {
    Random& shared = global();
    const std::uint64_t low = shared.nextUint();
    const std::uint64_t high = shared.nextUint();
    setSeed(low | (high << 32));
}

Random::Random(std::uint64_t seed) { setSeed(seed); }

void Random::setSeed(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = splitMix64(x);
    const std::uint64_t b = splitMix64(x);
    state_.words = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
                    static_cast<std::uint32_t>(b >> 32)};
    if (allZero(state_)) state_.words[0] = 1;
}

void Random::setState(const RandomState& state) {
    if (allZero(state)) {
        log::error("Random::setState: an all-zero state is not valid; the state is unchanged");
        return;
    }
    state_ = state;
}

std::uint32_t Random::nextUint() {
    auto& s = state_.words;
    const std::uint32_t result = rotl(s[1] * 5u, 7) * 9u;
    // Must be taken before the xors change s[1]. Their order matters too, as later ones read words
    // that earlier ones updated.
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

// The upper bound is exclusive, so the largest result is 0x7FFFFFFE.
int Random::nextInt() { return range(0, 0x7FFFFFFF); }

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes
    // both 0 and 1 reachable.
    return static_cast<float>(nextUint() >> 8) / 16777215.0f;
}

float Random::range(float a, float b) {
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    // Rounding in a + (b - a) * t can step just past an end; keep it inside.
    return mathf::clamp(a + (b - a) * value(), lo, hi);
}

int Random::range(int a, int b) {
    // An empty or reversed range returns a without consuming a draw.
    if (b <= a) return a;
    // Subtracting in 64 bits keeps the widest range, INT_MIN to INT_MAX, from overflowing; its
    // span still fits 32 bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - static_cast<std::int64_t>(a));
    // Multiply-and-shift with rejection of the few low products that would
    // favour some results.
    std::uint64_t product = static_cast<std::uint64_t>(nextUint()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span, computed in 32 bits. For span 6 it is 4, so low words 0 to 3 are
        // redrawn. It is always below span, so the outer test can skip the division.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(nextUint()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(product >> 32));
}

Vec2 Random::insideUnitCircle() {
    // Rejection from the enclosing square: uniform, and the accepted test is
    // the same float sum that a later length check computes.
    for (;;) {
        const Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        const Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vec3 Random::onUnitSphere() {
    // Uniform height and angle give a uniform point on the sphere.
    const float z = range(-1.0f, 1.0f);
    const float theta = value() * kTwoPi;
    const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return Vec3{r * std::cos(theta), r * std::sin(theta), z}.normalized();
}

Quat Random::rotation() {
    // Shoemake's uniform unit quaternion.
    const float u1 = value();
    const float a = value() * kTwoPi;
    const float b = value() * kTwoPi;
    // The squares of s1 and s2 add up to 1, which gives the quaternion unit length before
    // rounding.
    const float s1 = std::sqrt(1.0f - u1);
    const float s2 = std::sqrt(u1);
    return Quat{s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b), s2 * std::cos(b)}.normalized();
}

Random& Random::global() {
    // Built on first use, so setGlobalSeed first seeds it from the clock, then replaces that
    // state.
    static Random instance(clockSeed());
    return instance;
}

void Random::setGlobalSeed(std::uint64_t seed) { global().setSeed(seed); }

std::uint64_t Random::clockSeed() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::uint64_t x = static_cast<std::uint64_t>(now);
    return splitMix64(x);
}

}  // namespace engine
