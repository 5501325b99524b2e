/*
 * Provides a four-float value type with arithmetic, tolerant and exact comparison, interpolation
 * and component-wise helpers. The four components are treated alike, so lengths, dot products and
 * comparisons include w. Operations that take a square root are not constexpr.
 */
#pragma once
// 4D vector: homogeneous points (w = 1) and directions (w = 0), shader-style
// parameters.
//
// Equality: `==` is tolerant, true when |a - b|^2 < 1e-10; exactlyEqual is
// the bit-for-bit comparison.
#include "engine/math/Mathf.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

struct Vec4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w_ has no default, so the caller has to choose between a point and a direction.
    constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    static constexpr Vec4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vec4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vec4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vec4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr Vec4& operator+=(Vec4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vec4& operator-=(Vec4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vec4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    // Differences add up over the four components: 9e-6 in x alone gives 8.1e-11 and counts as
    // equal, while 1.1e-5 gives 1.21e-10 and does not. A NaN component makes the result false.
    constexpr bool operator==(const Vec4& o) const {
        const float dx = x - o.x, dy = y - o.y, dz = z - o.z, dw = w - o.w;
        return dx * dx + dy * dy + dz * dz + dw * dw < 1e-10f;
    }

    // Component 0..3 = x, y, z, w; any other index reads w.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    // A write through an out-of-range index lands in w.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Zero when the length is at most 1e-5.
    Vec4 normalized() const {
        const float mag = magnitude();
        // w counts towards the length: (0, 3, 0, 4) becomes (0, 0.6, 0, 0.8). A NaN length fails
        // this test and yields zero.
        if (mag > kNormalizeEpsilon) return *this / mag;
        return zero();
    }
    // Drops w without dividing by it, so a homogeneous point whose w is not 1 has to be divided
    // first.
    constexpr Vec3 xyz() const { return {x, y, z}; }
};

constexpr Vec4 operator*(float s, Vec4 v) { return v * s; }
constexpr bool exactlyEqual(Vec4 a, Vec4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
constexpr float dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float distance(Vec4 a, Vec4 b) { return (a - b).magnitude(); }
// t limited to [0, 1].
constexpr Vec4 lerp(Vec4 a, Vec4 b, float t) {
    t = mathf::clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}
// t beyond [0, 1] extrapolates: going from 0 to 2 with t = 1.5 gives 3.
constexpr Vec4 lerpUnclamped(Vec4 a, Vec4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}
constexpr Vec4 scale(Vec4 a, Vec4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
// When either component is NaN the comparison is false and b's component is taken; max behaves the
// same way.
constexpr Vec4 min(Vec4 a, Vec4 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
}
constexpr Vec4 max(Vec4 a, Vec4 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
}

}  // namespace engine
