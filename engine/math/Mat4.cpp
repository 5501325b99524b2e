/*
 * Builds transform and projection matrices and implements their products, inverse and comparisons.
 * The builders start from the identity or from zero and fill in only the elements that differ,
 * addressing storage either directly by column or through the (row, column) accessor. Determinant
 * and inverse share one set of 2x2 minors, so they agree on when a matrix is singular.
 */
#include "engine/math/Mat4.hpp"

namespace engine {

Mat4 Mat4::translate(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// Expects a unit quaternion, as nothing here normalises it. The products already include the
// factor 2, so xx is 2 * x * x. For 90 degrees about z, z = w = 0.7071 makes zz and wz equal 1,
// and the first column becomes (0, 1, 0): +x turns to +y.
Mat4 Mat4::rotate(const Quat& q) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Mat4 r;
    r(0, 0) = 1.0f - (yy + zz);
    r(0, 1) = xy - wz;
    r(0, 2) = xz + wy;
    r(1, 0) = xy + wz;
    r(1, 1) = 1.0f - (xx + zz);
    r(1, 2) = yz - wx;
    r(2, 0) = xz - wy;
    r(2, 1) = yz + wx;
    r(2, 2) = 1.0f - (xx + yy);
    return r;
}

Mat4 Mat4::scale(Vec3 s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Mat4 Mat4::trs(Vec3 t, const Quat& q, Vec3 s) {
    Mat4 r = rotate(q);
    for (int row = 0; row < 3; ++row) {
        // Multiplying by a scale on the right scales whole columns, so this equals rotate(q) *
        // scale(s) without a full matrix product.
        r(row, 0) *= s.x;
        r(row, 1) *= s.y;
        r(row, 2) *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    const float depth = zFar - zNear;
    // Starts from zero rather than the identity because element (3, 3) must be 0 for w to be
    // exactly the camera-space z.
    Mat4 r = zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / depth;
    // With zNear = 1 and zFar = 3 the depth row is 2z - 3: z = 1 gives -1 / 1 = -1 and z = 3 gives
    // 3 / 3 = 1. Depth is not linear in between, as z = 1.5 already maps to 0.
    r(2, 3) = -2.0f * zFar * zNear / depth;
    r(3, 2) = 1.0f;  // w = camera-space z: the camera looks along +z
    return r;
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
    // The identity's bottom row stays, so w remains 1 and no perspective division is needed. For
    // left = 0 and right = 10, x maps to 0.2x - 1, which runs from -1 to 1.
    Mat4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Mat4 Mat4::lookAt(Vec3 eye, Vec3 target, Vec3 up) {
    return trs(eye, Quat::lookRotation(target - eye, up), Vec3::one());
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r = zero();
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            // Column c of the result is this matrix applied to column c of o.
            r.m[c * 4 + row] = m[row] * o.m[c * 4] + m[4 + row] * o.m[c * 4 + 1] + m[8 + row] * o.m[c * 4 + 2] +
                               m[12 + row] * o.m[c * 4 + 3];
        }
    }
    return r;
}

Vec3 Mat4::multiplyPoint(Vec3 p) const {
    const Vec4 h = *this * Vec4(p, 1.0f);
    if (h.w == 0.0f) return h.xyz();
    return {h.x / h.w, h.y / h.w, h.z / h.w};
}

Vec3 Mat4::multiplyDirection(Vec3 d) const {
    const Vec3 v = multiplyVector(d);
    const float mag = v.magnitude();
    if (mag <= 0.0f) return Vec3::zero();
    // Under a scale of (2, 1, 1), (3, 4, 0) becomes (6, 4, 0) and is then shortened to length 5,
    // about (4.16, 2.77, 0). The direction still tilts under uneven scale; only the length is
    // restored.
    return v * (d.magnitude() / mag);
}

namespace {
// The 2x2 sub-determinants of the top (s) and bottom (c) row pairs, from
// which both the determinant and the inverse's cofactors are built.
struct RowPairMinors {
    // Both sets list the column pairs in the order 01, 02, 03, 12, 13, 23. The inverse unpacks the
    // fields by declaration order, so reordering them would silently mix up the minors.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;

    explicit RowPairMinors(const Mat4& a)
        : s0(a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1)),
          s1(a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2)),
          s2(a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3)),
          s3(a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2)),
          s4(a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3)),
          s5(a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3)),
          c0(a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1)),
          c1(a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2)),
          c2(a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3)),
          c3(a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2)),
          c4(a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3)),
          c5(a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3)) {}

    // Pairs each top minor with the bottom minor of the other two columns. For scale(2, 3, 4) only
    // s0 = 6 and c5 = 4 are nonzero, giving 24.
    float determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};
}  // namespace

float Mat4::determinant() const { return RowPairMinors(*this).determinant(); }

Mat4 Mat4::inverse() const {
    const Mat4& a = *this;
    const RowPairMinors minors(a);
    const auto [s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5] = minors;
    const float det = minors.determinant();
    // The zero test is exact: a scale of 0.001 on every axis has a determinant near 1e-9 and is
    // still inverted. An infinite or NaN determinant also gives the zero matrix.
    if (det == 0.0f || !std::isfinite(det)) return zero();
    const float inv = 1.0f / det;

    Mat4 r;
    // Each element is the signed cofactor of the mirrored position divided by the determinant.
    // Columns 0 and 1 of the result use the bottom minors, columns 2 and 3 the top ones.
    r(0, 0) = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * inv;
    r(0, 1) = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * inv;
    r(0, 2) = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * inv;
    r(0, 3) = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * inv;

    r(1, 0) = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * inv;
    r(1, 1) = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * inv;
    r(1, 2) = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * inv;
    r(1, 3) = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * inv;

    r(2, 0) = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * inv;
    r(2, 1) = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * inv;
    r(2, 2) = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * inv;
    r(2, 3) = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * inv;

    r(3, 0) = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * inv;
    r(3, 1) = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * inv;
    r(3, 2) = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * inv;
    r(3, 3) = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * inv;
    return r;
}

Mat4 Mat4::transposed() const {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) r(row, c) = (*this)(c, row);
    }
    return r;
}

bool Mat4::operator==(const Mat4& o) const {
    for (int i = 0; i < 16; ++i) {
        // The negated comparison makes a NaN element count as different. The tolerance is
        // absolute, whatever the elements' magnitude.
        if (!(std::fabs(m[i] - o.m[i]) <= 1e-6f)) return false;
    }
    return true;
}

bool exactlyEqual(const Mat4& a, const Mat4& b) {
    for (int i = 0; i < 16; ++i) {
        if (a.m[i] != b.m[i]) return false;
    }
    return true;
}

}  // namespace engine
