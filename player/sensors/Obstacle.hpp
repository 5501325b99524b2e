#pragma once
#include "engine/math/Vec3.hpp"

namespace Game {

// How high an obstacle in front of the body is, as the locomotion driver
// climbs it: low, medium, high, or none (too high, or no room on top).
enum class ObstacleType : int {
    None = 0,
    ObstacleLow = 1,
    ObstacleMedium = 2,
    ObstacleHigh = 3,
};

// What the obstacle probe found; all zero (None) when nothing.
struct Obstacle {
    ObstacleType Type = ObstacleType::None;
    engine::Vec3 WallPoint;   // the top of the obstacle
    engine::Vec3 WallNormal;  // the normal of the wall face
    float Height = 0.0f;      // from the downward probe's start to the top
    float Distance = 0.0f;    // from the body to the wall
};

}  // namespace Game
