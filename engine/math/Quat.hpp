#pragma once
// Rotation quaternion in the engine's left-handed frame (x right, y up,
// z forward). Angles at the API are degrees; a positive angle about an axis
// turns clockwise when looking along that axis (yaw +90 turns forward into
// right, pitch +90 turns forward into down).
//
// Composition: a * b applies b first, then a. (a * b) * v == a * (b * v).
// Euler angles (x, y, z) mean: roll z about forward first, then pitch x about
// right, then yaw y about up: fromEuler(x, y, z) == yaw(y) * pitch(x) * roll(z).
//
// Equality: `==` is tolerant, true when dot(a, b) > 1 - 1e-6 (so q and -q,
// the same rotation with opposite signs, are not ==; compare with angle() for
// that). exactlyEqual is the bit-for-bit comparison.
#include "engine/math/Mathf.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

struct Quat {
    // Identity by default.
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Degrees; z first, then x, then y (see the top of the file).
    static Quat fromEuler(float xDeg, float yDeg, float zDeg);
    static Quat fromEuler(Vec3 eulerDeg) { return fromEuler(eulerDeg.x, eulerDeg.y, eulerDeg.z); }
    // Rotation of angleDeg about axis (need not be unit); identity for a zero axis.
    static Quat angleAxis(float angleDeg, Vec3 axis);
    // Rotation whose forward (+z) is `forward` and whose up is as close to `up`
    // as it can be. A zero forward gives identity and logs; an up parallel to
    // forward is replaced by the shortest turn from +z to forward.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    // Shortest rotation taking the direction of `from` to the direction of
    // `to`; identity when either is zero.
    static Quat fromToRotation(Vec3 from, Vec3 to);

    // Euler angles in degrees, each in [0, 360), such that
    // fromEuler(eulerAngles()) is this rotation. Pitch x is read in
    // [-90, 90] (stored as [0, 90] or [270, 360)); at pitch +-90 the roll is 0
    // and yaw takes the whole turn about the vertical.
    Vec3 eulerAngles() const;
    // Angle in degrees [0, 360] and unit axis; (0, right) for identity.
    void toAngleAxis(float& angleDeg, Vec3& axis) const;

    // Inverse rotation (conjugate over the squared norm); identity for a zero quaternion.
    Quat inverse() const {
        const float n = x * x + y * y + z * z + w * w;
        if (n <= kSmallestFloat) return identity();
        // A unit quaternion's inverse is its conjugate, exactly.
        if (std::fabs(n - 1.0f) < 1e-5f) return {-x, -y, -z, w};
        return {-x / n, -y / n, -z / n, w / n};
    }
    // Unit-length copy; identity when the length is at most 1e-5.
    Quat normalized() const {
        const float mag = std::sqrt(x * x + y * y + z * z + w * w);
        if (mag <= kNormalizeEpsilon) return identity();
        return {x / mag, y / mag, z / mag, w / mag};
    }
    void normalize() { *this = normalized(); }

    // Hamilton product: applies o first, then this.
    constexpr Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Quat& operator*=(const Quat& o) {
        *this = *this * o;
        return *this;
    }
    // v rotated by this (a unit quaternion).
    constexpr Vec3 operator*(Vec3 v) const {
        // v' = v + 2w(u x v) + 2u x (u x v), u = (x, y, z)
        const Vec3 u{x, y, z};
        const Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    constexpr bool operator==(const Quat& o) const { return x * o.x + y * o.y + z * o.z + w * o.w > 1.0f - 1e-6f; }
};

constexpr bool exactlyEqual(const Quat& a, const Quat& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline Quat inverse(const Quat& q) { return q.inverse(); }
inline Quat normalize(const Quat& q) { return q.normalized(); }

// Angle in degrees [0, 180] of the rotation taking a to b; 0 when
// |dot(a, b)| > 1 - 1e-6.
float angle(const Quat& a, const Quat& b);
// Spherical interpolation along the shorter arc; t limited to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);
Quat slerpUnclamped(const Quat& a, const Quat& b, float t);
// Component-wise interpolation along the shorter arc, normalised; t limited to [0, 1].
Quat lerp(const Quat& a, const Quat& b, float t);
Quat lerpUnclamped(const Quat& a, const Quat& b, float t);
// Turns from towards to by at most maxDegreesDelta; once the remaining angle
// is within maxDegreesDelta the result is exactly `to`. A negative delta turns away.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta);

// Turns the vector `current` towards the direction of `target` by at most
// maxRadiansDelta (radians, never past it; a negative delta turns away until
// the directions are opposite) while its length moves towards |target| by at
// most maxMagnitudeDelta. With a zero end it only moves towards target by
// maxMagnitudeDelta.
Vec3 rotateTowards(Vec3 current, Vec3 target, float maxRadiansDelta, float maxMagnitudeDelta);

}  // namespace engine
