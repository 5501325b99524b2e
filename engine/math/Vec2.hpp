#pragma once
// 2D vector: x right, y up (screen and viewport points, sticks, plane
// coordinates).
//
// Equality: `==` is the engine's tolerant comparison, true when
// |a - b|^2 < 1e-10; use exactlyEqual for bit-for-bit comparisons. The tolerant
// form is not transitive, so it is never a hash or map key equality.
#include "engine/math/Mathf.hpp"

namespace engine {

struct Vec2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 one() { return {1.0f, 1.0f}; }
    static constexpr Vec2 up() { return {0.0f, 1.0f}; }
    static constexpr Vec2 down() { return {0.0f, -1.0f}; }
    static constexpr Vec2 right() { return {1.0f, 0.0f}; }
    static constexpr Vec2 left() { return {-1.0f, 0.0f}; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vec2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    // Tolerant: true when the squared distance is below 1e-10.
    constexpr bool operator==(const Vec2& o) const {
        const float dx = x - o.x, dy = y - o.y;
        return dx * dx + dy * dy < 1e-10f;
    }

    // Component 0 = x; any other index reads y.
    constexpr float operator[](int i) const { return i == 0 ? x : y; }
    constexpr float& operator[](int i) { return i == 0 ? x : y; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Unit vector in the same direction; zero when the length is at most 1e-5.
    Vec2 normalized() const {
        const float mag = magnitude();
        if (mag > kNormalizeEpsilon) return *this / mag;
        return zero();
    }
    void normalize() { *this = normalized(); }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

constexpr bool exactlyEqual(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// z of the 3D cross product: positive when b is counter-clockwise of a.
constexpr float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float magnitude(Vec2 v) { return v.magnitude(); }
inline Vec2 normalize(Vec2 v) { return v.normalized(); }
inline float distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
// t limited to [0, 1].
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) {
    t = mathf::clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
constexpr Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
// Moves current straight towards target by at most maxDistanceDelta, never past it.
inline Vec2 moveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
    const Vec2 to = target - current;
    const float sqDist = to.sqrMagnitude();
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    const float dist = std::sqrt(sqDist);
    return {current.x + to.x / dist * maxDistanceDelta, current.y + to.y / dist * maxDistanceDelta};
}
// v shortened to maxLength when longer; otherwise unchanged.
inline Vec2 clampMagnitude(Vec2 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength) {
        const float mag = std::sqrt(sqr);
        return {v.x / mag * maxLength, v.y / mag * maxLength};
    }
    return v;
}
// direction mirrored at the line with the unit normal `normal`.
constexpr Vec2 reflect(Vec2 direction, Vec2 normal) {
    const float factor = -2.0f * dot(normal, direction);
    return {factor * normal.x + direction.x, factor * normal.y + direction.y};
}
// v turned 90 degrees counter-clockwise.
constexpr Vec2 perpendicular(Vec2 v) { return {-v.y, v.x}; }
constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vec2 min(Vec2 a, Vec2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
constexpr Vec2 max(Vec2 a, Vec2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
// Unsigned angle in degrees, [0, 180]; 0 when |a||b| < 1e-15.
inline float angle(Vec2 from, Vec2 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    const float cosine = mathf::clamp(dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}
// angle(from, to), positive when `to` is counter-clockwise of `from`
// (a zero cross product counts as positive).
inline float signedAngle(Vec2 from, Vec2 to) { return angle(from, to) * mathf::sign(cross(from, to)); }

}  // namespace engine
