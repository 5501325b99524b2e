#pragma once
// 4x4 float matrix, column-major: m[column * 4 + row]. Vectors are columns,
// so a * b applies b first and a point p maps to M * (p, 1).
//
// Projections are for the engine's left-handed camera space (x right, y up,
// looking along +z) and map the visible volume into normalised device
// coordinates x, y, z in [-1, 1], with z = -1 on the near plane and +1 on the
// far plane. Viewport coordinates are x, y in [0, 1] from the bottom-left
// corner (see Projection.hpp).
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/math/Vec4.hpp"

namespace engine {

struct Mat4 {
    // Identity by default.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Mat4 identity() { return {}; }
    static constexpr Mat4 zero() {
        Mat4 r;
        for (float& v : r.m) v = 0.0f;
        return r;
    }
    // Columns given as vectors.
    static constexpr Mat4 fromColumns(Vec4 c0, Vec4 c1, Vec4 c2, Vec4 c3) {
        Mat4 r;
        r.setColumn(0, c0);
        r.setColumn(1, c1);
        r.setColumn(2, c2);
        r.setColumn(3, c3);
        return r;
    }
    static Mat4 translate(Vec3 t);
    static Mat4 rotate(const Quat& r);
    static Mat4 scale(Vec3 s);
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Mat4 trs(Vec3 t, const Quat& r, Vec3 s);
    // Perspective projection; fovYDeg is the full vertical field of view,
    // aspect = width / height, 0 < zNear < zFar.
    static Mat4 perspective(float fovYDeg, float aspect, float zNear, float zFar);
    // Orthographic projection of the box [left, right] x [bottom, top] x [zNear, zFar].
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    // Camera-to-world transform of a camera at eye looking at target.
    static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::up());

    // Element at row r, column c (both 0..3).
    constexpr float operator()(int r, int c) const { return m[c * 4 + r]; }
    constexpr float& operator()(int r, int c) { return m[c * 4 + r]; }
    constexpr Vec4 column(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    constexpr Vec4 row(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    constexpr void setColumn(int c, Vec4 v) {
        m[c * 4] = v.x;
        m[c * 4 + 1] = v.y;
        m[c * 4 + 2] = v.z;
        m[c * 4 + 3] = v.w;
    }
    // Translation part (column 3).
    constexpr Vec3 getPosition() const { return {m[12], m[13], m[14]}; }

    Mat4 operator*(const Mat4& o) const;
    constexpr Vec4 operator*(Vec4 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
    }
    // Full transform with the division by w (projections); w == 0 gives the
    // undivided x, y, z.
    Vec3 multiplyPoint(Vec3 p) const;
    // Affine transform: rotation, scale and translation, no division.
    constexpr Vec3 multiplyPoint3x4(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Linear part only: rotation and scale, no translation.
    constexpr Vec3 multiplyVector(Vec3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
    // multiplyVector rescaled to the length of d: turns a direction without
    // letting scale stretch it. Zero when the linear part maps d to zero.
    Vec3 multiplyDirection(Vec3 d) const;

    float determinant() const;
    // Inverse; the zero matrix when this one is singular (e.g. a zero scale).
    Mat4 inverse() const;
    Mat4 transposed() const;

    // Tolerant: every element within 1e-6 of the other's.
    bool operator==(const Mat4& o) const;
};

inline Mat4 inverse(const Mat4& a) { return a.inverse(); }
bool exactlyEqual(const Mat4& a, const Mat4& b);

}  // namespace engine
