#pragma once
#include "engine/math/Vec3.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "player/sensors/Obstacle.hpp"

namespace Game {

// The obstacle probe in front of a body.
class ObstacleHelper {
public:
    static constexpr float HeightObstacleLow = 1.0f;
    static constexpr float HeightObstacleMid = 1.5f;
    static constexpr float HeightObstacleHigh = 3.0f;
    // The room a body needs on top of an obstacle.
    static constexpr float HeightCharacter = 2.0f;

    // A ray from pos + 0.5 up along dir (maxDistance, layerMask) finds the
    // nearest solid wall (a hit whose normal's up part is below 0.2); a ray
    // down from above the wall's far side (maxHeight long, from wall point +
    // dir * 0.25 + up * maxHeight) finds its top. Without either: all zero.
    static Obstacle FindObstacle(engine::Vec3 pos, engine::Vec3 dir, float maxDistance, float maxHeight,
                                 engine::LayerMask layerMask);

    // None when anything lies less than HeightCharacter above the top point;
    // otherwise by the height above the ground: below 1 low, below 1.5
    // medium, below 3 high, else none.
    static ObstacleType GetType(engine::Vec3 ground, engine::Vec3 wall);
};

}  // namespace Game
