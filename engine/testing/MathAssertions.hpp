#pragma once
// Tolerance comparisons for vectors and rotations in tests, with readable
// failure messages.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quat.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"

namespace engine::testkit {

// Every component within `tolerance`.
inline ::testing::AssertionResult nearVec(Vec3 actual, Vec3 expected, float tolerance) {
    const Vec3 d = actual - expected;
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult nearVec(Vec2 actual, Vec2 expected, float tolerance) {
    return nearVec(Vec3{actual.x, actual.y, 0.0f}, Vec3{expected.x, expected.y, 0.0f}, tolerance);
}

// The same rotation (q and -q count as the same) within toleranceDeg.
inline ::testing::AssertionResult sameRotation(const Quat& a, const Quat& b, float toleranceDeg = 1e-2f) {
    const float d = angle(a, b);
    if (d <= toleranceDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << d << " degrees";
}

}  // namespace engine::testkit
