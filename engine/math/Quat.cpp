#include "engine/math/Quat.hpp"

#include "engine/core/Log.hpp"

namespace engine {
namespace {

// Rotation whose columns are the images of the x, y and z axes (an
// orthonormal, right-side-up basis).
Quat fromBasis(Vec3 right, Vec3 up, Vec3 forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// Degrees from radians, folded into [0, 360).
float toPositiveDegrees(double radians) {
    double deg = radians * (180.0 / 3.14159265358979323846);
    if (deg <= 0.0) deg += 360.0;  // also turns -0 into +0 below
    float result = static_cast<float>(deg);
    if (result >= 360.0f) result = 0.0f;  // -tiny + 360 rounds to 360
    return result;
}

}  // namespace

Quat Quat::fromEuler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * kDeg2Rad * 0.5f;
    const float hy = yDeg * kDeg2Rad * 0.5f;
    const float hz = zDeg * kDeg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    // yaw(y) * pitch(x) * roll(z), multiplied out.
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Quat Quat::angleAxis(float angleDeg, Vec3 axis) {
    const float mag = axis.magnitude();
    if (mag <= kNormalizeEpsilon) return identity();
    const Vec3 unit = axis / mag;
    const float half = angleDeg * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) {
        log::info("lookRotation: the forward vector is zero; using no rotation");
        return identity();
    }
    Vec3 right = cross(up, f);
    if (right.sqrMagnitude() < 1e-12f) return fromToRotation(Vec3::forward(), f);
    right = right.normalized();
    return fromBasis(right, cross(f, right), f);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = from.normalized();
    const Vec3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    const float d = dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Half a turn about any axis perpendicular to `from`.
        Vec3 axis = cross(a, Vec3::right());
        if (axis.sqrMagnitude() < 1e-6f) axis = cross(a, Vec3::up());
        return angleAxis(180.0f, axis);
    }
    const Vec3 c = cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Vec3 Quat::eulerAngles() const {
    // Worked in double from the unit quaternion, so the decomposition is of the
    // stored rotation itself and angles near 90 degrees of pitch keep their
    // precision; the results are float.
    double qx = x, qy = y, qz = z, qw = w;
    const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n <= 0.0) return Vec3::zero();
    qx /= n;
    qy /= n;
    qz /= n;
    qw /= n;

    // Rotation matrix of yaw * pitch * roll: m12 = -sin(pitch),
    // (m10, m11) = cos(pitch) (sin, cos)(roll), (m02, m22) = cos(pitch) (sin, cos)(yaw).
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qw * qz);

    const double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw = 0.0, roll = 0.0;
    if (cosPitch > 1e-6) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else if (-m12 > 0.0) {
        // Looking straight down: only yaw - roll is defined; roll reads 0.
        yaw = std::atan2(m01, m00);
    } else {
        // Straight up: only yaw + roll is defined.
        yaw = std::atan2(-m01, m00);
    }
    return {toPositiveDegrees(pitch), toPositiveDegrees(yaw), toPositiveDegrees(roll)};
}

void Quat::toAngleAxis(float& angleDeg, Vec3& axis) const {
    const Quat q = normalized();
    angleDeg = 2.0f * std::acos(mathf::clamp(q.w, -1.0f, 1.0f)) * kRad2Deg;
    const float s = std::sqrt(std::fmax(0.0f, 1.0f - q.w * q.w));
    if (s > 1e-6f) {
        axis = {q.x / s, q.y / s, q.z / s};
    } else {
        axis = Vec3::right();
    }
}

float angle(const Quat& a, const Quat& b) {
    const float d = std::fmin(std::fabs(dot(a, b)), 1.0f);
    if (d > 1.0f - 1e-6f) return 0.0f;
    return std::acos(d) * 2.0f * kRad2Deg;
}

Quat slerpUnclamped(const Quat& a, const Quat& b, float t) {
    float d = dot(a, b);
    Quat end = b;
    if (d < 0.0f) {  // the shorter arc goes to -b
        d = -d;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    float wa = 0.0f, wb = 0.0f;
    if (d > 0.9995f) {
        // Nearly the same rotation: sin(theta) is too small to divide by.
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(d);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quat{wa * a.x + wb * end.x, wa * a.y + wb * end.y, wa * a.z + wb * end.z, wa * a.w + wb * end.w}
        .normalized();
}

Quat slerp(const Quat& a, const Quat& b, float t) { return slerpUnclamped(a, b, mathf::clamp01(t)); }

Quat lerpUnclamped(const Quat& a, const Quat& b, float t) {
    const float sb = dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float ta = 1.0f - t;
    const float tb = t * sb;
    return Quat{ta * a.x + tb * b.x, ta * a.y + tb * b.y, ta * a.z + tb * b.z, ta * a.w + tb * b.w}.normalized();
}

Quat lerp(const Quat& a, const Quat& b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) {
    const float total = angle(from, to);
    // Arriving gives exactly `to`, so a caller can test for arrival with ==.
    if (total == 0.0f || maxDegreesDelta >= total) return to;
    return slerpUnclamped(from, to, maxDegreesDelta / total);
}

Vec3 rotateTowards(Vec3 current, Vec3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    const float magCurrent = current.magnitude();
    const float magTarget = target.magnitude();
    if (magCurrent <= kNormalizeEpsilon || magTarget <= kNormalizeEpsilon) {
        return moveTowards(current, target, maxMagnitudeDelta);
    }
    const Vec3 dirCurrent = current / magCurrent;
    const Vec3 dirTarget = target / magTarget;
    const float newMag = mathf::moveTowards(magCurrent, magTarget, maxMagnitudeDelta);
    const float between = std::acos(mathf::clamp(dot(dirCurrent, dirTarget), -1.0f, 1.0f));
    if (between <= 1e-6f) return dirTarget * newMag;
    // Share of the turn: at most all of it, and when turning away at most
    // until the directions are opposite.
    float share = std::fmin(1.0f, maxRadiansDelta / between);
    share = std::fmax(share, (between - kPi) / between);
    return slerpUnclamped(dirCurrent, dirTarget, share).normalized() * newMag;
}

}  // namespace engine
