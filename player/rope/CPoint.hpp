#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math/Vec3.hpp"

namespace Game {

// One point of the rope's spiral in cylinder coordinates around the rope's
// axis: r from the axis, phi around it (radians), z along it toward the target.
class CPoint {
public:
    float r = 0.0f;
    float phi = 0.0f;

    CPoint() = default;
    CPoint(float r, float phi, float z) : r(r), phi(phi), z_(z) {}

    float z() const { return z_; }
    void Setz(float value) { z_ = value; }
    float x() const { return r * std::cos(phi); }
    float y() const { return r * std::sin(phi); }
    engine::Vec3 ToVector3() const { return {x(), y(), z_}; }
    // Stores max(r, 0).
    void SetR(float value) { r = std::max(value, 0.0f); }
    // The same point with its radius scaled by (1 - progress).
    CPoint decreaseR(float progress) const { return {r * (1.0f - progress), phi, z_}; }

private:
    float z_ = 0.0f;
};

}  // namespace Game
