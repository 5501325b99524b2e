/*
 * Implements the vector operations that need square roots, trigonometry or a guard against
 * degenerate input: turning, stepping, shortening, projecting and measuring angles. The functions
 * keep no state and work on copies of their arguments. slerp limits t and hands over to
 * slerpUnclamped; signedAngle takes its size from angle and its sign from the cross product.
 */
#include "engine/math/Vec3.hpp"

namespace engine {

Vec3 slerpUnclamped(Vec3 a, Vec3 b, float t) {
    const float magA = a.magnitude();
    const float magB = b.magnitude();
    // A zero end has no direction to turn from or to: fall back to a straight line.
    if (magA <= kNormalizeEpsilon || magB <= kNormalizeEpsilon) return lerpUnclamped(a, b, t);

    const Vec3 dirA = a / magA;
    const Vec3 dirB = b / magB;
    const float cosine = mathf::clamp(dot(dirA, dirB), -1.0f, 1.0f);
    const float length = mathf::lerpUnclamped(magA, magB, t);
    // Nearly parallel directions leave no usable side vector below, so they are blended in a
    // straight line and rescaled instead.
    if (cosine > 1.0f - 1e-6f) return lerpUnclamped(dirA, dirB, t).normalized() * length;

    // Unit vector in the plane of a and b, perpendicular to a, on b's side.
    Vec3 side = dirB - dirA * cosine;
    if (side.sqrMagnitude() < 1e-12f) {
        // Opposite directions: any perpendicular axis is as short as any other.
        side = cross(dirA, std::fabs(dirA.y) < 0.99f ? Vec3::up() : Vec3::right());
    }
    side = side.normalized();
    const float theta = std::acos(cosine) * t;
    // For a = (2, 0, 0), b = (0, 4, 0) and t = 0.5, theta is 45 degrees and length is 3, giving
    // about (2.12, 2.12, 0).
    return (dirA * std::cos(theta) + side * std::sin(theta)) * length;
}

Vec3 slerp(Vec3 a, Vec3 b, float t) { return slerpUnclamped(a, b, mathf::clamp01(t)); }

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    const Vec3 to = target - current;
    const float sqDist = to.sqrMagnitude();
    // The sign is checked because squaring would hide it: a negative step moves away from target
    // and must not count as reaching it.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    const float dist = std::sqrt(sqDist);
    return {current.x + to.x / dist * maxDistanceDelta, current.y + to.y / dist * maxDistanceDelta,
            current.z + to.z / dist * maxDistanceDelta};
}

Vec3 clampMagnitude(Vec3 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength) {
        const float mag = std::sqrt(sqr);
        return {v.x / mag * maxLength, v.y / mag * maxLength, v.z / mag * maxLength};
    }
    return v;
}

Vec3 project(Vec3 v, Vec3 onNormal) {
    const float sqrMag = dot(onNormal, onNormal);
    if (sqrMag < kSmallestFloat) return Vec3::zero();
    const float d = dot(v, onNormal);
    // Dividing by the squared length cancels the normal's own length: v = (3, 4, 0) on (2, 0, 0)
    // gives 2 * 6 / 4 = 3 in x.
    return {onNormal.x * d / sqrMag, onNormal.y * d / sqrMag, onNormal.z * d / sqrMag};
}

Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal) {
    const float sqrMag = dot(planeNormal, planeNormal);
    if (sqrMag < kSmallestFloat) return v;
    const float d = dot(v, planeNormal);
    return {v.x - planeNormal.x * d / sqrMag, v.y - planeNormal.y * d / sqrMag, v.z - planeNormal.z * d / sqrMag};
}

float angle(Vec3 from, Vec3 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    const float cosine = mathf::clamp(dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) { return angle(from, to) * mathf::sign(dot(axis, cross(from, to))); }

}  // namespace engine
