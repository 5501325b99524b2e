#pragma once
// Scalar maths with the engine's conventions: angles in degrees unless a name
// says radians, float32 arithmetic in the written order, rounding half to even.
//
// The constants live in `engine`; the functions are free functions in
// `engine::mathf` so that a caller may write `mathf::clamp01(x)` or bring the
// whole set in with a using-directive without clashing with std.
#include <cmath>
#include <limits>

namespace engine {

// Smallest positive (denormal) float.
inline constexpr float kSmallestFloat = 1.401298e-45f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kPi = 3.14159274f;
inline constexpr float kDeg2Rad = kPi * 2.0f / 360.0f;
inline constexpr float kRad2Deg = 1.0f / kDeg2Rad;
// Vectors at most this long normalise to zero.
inline constexpr float kNormalizeEpsilon = 1e-5f;
// Below this product of lengths, the angle between two vectors reads as 0.
inline constexpr float kEpsilonNormalSqrt = 1e-15f;

namespace mathf {

constexpr float infinity() { return kInfinity; }

// value limited to [min, max]; min wins when min > max.
constexpr float clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
constexpr int clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
// value limited to [0, 1].
constexpr float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }

// a + (b - a) * t with t limited to [0, 1].
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where value lies between a and b, in [0, 1]; 0 when a == b.
constexpr float inverseLerp(float a, float b, float value) {
    if (a != b) return clamp01((value - a) / (b - a));
    return 0.0f;
}

// +1 for zero and positive values, -1 for negative ones (and NaN).
constexpr float sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

// t wrapped into [0, length].
inline float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }
// t bouncing between 0 and length: 0..length..0..length...
inline float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// Shortest signed difference target - current in degrees, in (-180, 180].
inline float deltaAngle(float current, float target) {
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
// Like lerp, but takes the short way round 360 degrees. t limited to [0, 1].
inline float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

// Moves current towards target by at most maxDelta, never past it. A negative
// maxDelta moves away.
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}
// moveTowards for degrees, the short way round.
inline float moveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = deltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return moveTowards(current, current + delta, maxDelta);
}

// Hermite ease between from and to; t limited to [0, 1].
inline float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Nearest integral value; exact halves go to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0). NaN and infinities pass through.
float round(float f);
// Whole-number conversions; NaN, infinities and values outside int range give
// INT32_MIN (see toInt).
int floorToInt(float f);
int ceilToInt(float f);
int roundToInt(float f);  // half to even, like round

// Angle in radians of the point (x, y), in [-pi, pi].
inline float atan2(float y, float x) { return std::atan2(y, x); }

// True when a and b differ by less than a millionth of the larger magnitude
// (or by less than 8 smallest floats near zero).
inline bool approximately(float a, float b) {
    const float larger = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * larger, kSmallestFloat * 8.0f);
}

}  // namespace mathf
}  // namespace engine
