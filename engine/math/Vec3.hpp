#pragma once
// 3D vector in the engine's left-handed frame: x right, y up, z forward.
//
// Equality: `==` is the engine's tolerant comparison, true when
// |a - b|^2 < 1e-10, so values that went through different float paths
// compare equal. It is not transitive: never use it as a hash or map key
// equality; use exactlyEqual for bit-for-bit comparisons.
#include "engine/math/Mathf.hpp"
#include "engine/math/Vec2.hpp"

namespace engine {

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // (v.x, v.y, z)
    constexpr explicit Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    static constexpr Vec3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vec3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Tolerant: true when the squared distance is below 1e-10.
    constexpr bool operator==(const Vec3& o) const {
        const float dx = x - o.x, dy = y - o.y, dz = z - o.z;
        return dx * dx + dy * dy + dz * dz < 1e-10f;
    }

    // Component 0 = x, 1 = y, 2 = z; any other index reads z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Unit vector in the same direction; zero when the length is at most 1e-5.
    Vec3 normalized() const {
        const float mag = magnitude();
        if (mag > kNormalizeEpsilon) return *this / mag;
        return zero();
    }
    void normalize() { *this = normalized(); }
    constexpr Vec2 xy() const { return {x, y}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Bit-for-bit comparison (NaN never equals anything).
constexpr bool exactlyEqual(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Standard cross product: cross(right, up) = forward, cross(a, up) = (-a.z, 0, a.x).
constexpr Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float magnitude(Vec3 v) { return v.magnitude(); }
constexpr float sqrMagnitude(Vec3 v) { return v.sqrMagnitude(); }
inline Vec3 normalize(Vec3 v) { return v.normalized(); }
inline float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }

// t limited to [0, 1].
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    t = mathf::clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
// Turns a towards b by the share t of the angle between them while the length
// goes linearly from |a| to |b|. t limited to [0, 1].
Vec3 slerp(Vec3 a, Vec3 b, float t);
Vec3 slerpUnclamped(Vec3 a, Vec3 b, float t);

// Moves current straight towards target by at most maxDistanceDelta, never past it.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
// v shortened to maxLength when longer; otherwise unchanged.
Vec3 clampMagnitude(Vec3 v, float maxLength);
// Component of v along onNormal (need not be unit); zero for a zero normal.
Vec3 project(Vec3 v, Vec3 onNormal);
// v minus its component along planeNormal (need not be unit).
Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);
// direction mirrored at the plane with the unit normal `normal`.
constexpr Vec3 reflect(Vec3 direction, Vec3 normal) {
    const float factor = -2.0f * dot(normal, direction);
    return {factor * normal.x + direction.x, factor * normal.y + direction.y, factor * normal.z + direction.z};
}
// Component-wise product.
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr Vec3 min(Vec3 a, Vec3 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z}; }
constexpr Vec3 max(Vec3 a, Vec3 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z}; }
// Unsigned angle in degrees, [0, 180]; 0 when |a||b| < 1e-15.
float angle(Vec3 from, Vec3 to);
// angle(from, to) signed by the side of `axis` the rotation from -> to turns
// about: positive when dot(axis, cross(from, to)) >= 0. (-180, 180].
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);

}  // namespace engine
