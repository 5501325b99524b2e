#pragma once
// Half-line from origin along a unit direction.
#include "engine/math/Vec3.hpp"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::forward();  // unit length, or zero when built from a zero vector

    constexpr Ray() = default;
    // direction is normalised (a zero direction stays zero).
    Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    // origin + direction * distance
    constexpr Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
