/*
 * Measures an obstacle with up to three rays: forward to the wall, down onto its top, and up from
 * the top for headroom. FindObstacle casts the first two and hands the top point to GetType, which
 * casts the third and sorts by height. A missing wall or top ends the search early with an empty
 * result.
 */
#include "player/sensors/ObstacleHelper.hpp"

#include <optional>
#include <vector>

#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace Game {
namespace {

// The nearest hit that is not a trigger and passes the test (hits come nearest first).
template <class Test>
std::optional<engine::RaycastHit> nearestSolid(const std::vector<engine::RaycastHit>& hits, Test test) {
    for (const engine::RaycastHit& hit : hits) {
        const engine::Collider* collider = hit.collider.get();
        if (collider && !collider->isTrigger() && test(hit)) return hit;
    }
    return std::nullopt;
}

}  // namespace

Obstacle ObstacleHelper::FindObstacle(engine::Vec3 pos, engine::Vec3 dir, float maxDistance, float maxHeight,
                                      engine::LayerMask layerMask) {
    engine::PhysicsWorld& physics = engine::physics();
    const std::vector<engine::RaycastHit> wallHits =
        physics.raycastAll(pos + engine::Vec3::up() * 0.5f, dir, maxDistance, layerMask);
    // A vertical face has normal.y 0 and a flat floor 1, so floors and gentle slopes are passed
    // over, while overhangs with a negative value count as walls.
    const auto wall = nearestSolid(wallHits, [](const engine::RaycastHit& h) { return h.normal.y < 0.2f; });
    if (!wall) return {};

    // The shift of 0.25 past the face lets the down ray land on the top. With pos.y 0, a level dir
    // and maxHeight 3, the wall is hit at y 0.5 and the ray runs from 3.5 to 0.5; a top at 1.2
    // gives Height 2.3 and type medium.
    const engine::Vec3 probe = wall->point + dir * 0.25f + engine::Vec3::up() * maxHeight;
    const std::vector<engine::RaycastHit> topHits =
        physics.raycastAll(probe, engine::Vec3::down(), maxHeight, engine::LayerMask::all());
    const auto top = nearestSolid(topHits, [](const engine::RaycastHit&) { return true; });
    if (!top) return {};

    Obstacle result;
    // The type can be None here while the points and distances below are still filled in.
    result.Type = GetType(pos, top->point);
    result.WallPoint = top->point;
    result.WallNormal = wall->normal;
    result.Distance = wall->distance;
    result.Height = top->distance;
    return result;
}

ObstacleType ObstacleHelper::GetType(engine::Vec3 ground, engine::Vec3 wall) {
    // Headroom is tested first and overrides the height, so even a low obstacle yields None when
    // blocked above.
    if (engine::physics().raycast(wall, engine::Vec3::up(), HeightCharacter)) return ObstacleType::None;
    const float h = wall.y - ground.y;
    if (h < HeightObstacleLow) return ObstacleType::ObstacleLow;
    if (h < HeightObstacleMid) return ObstacleType::ObstacleMedium;
    if (h < HeightObstacleHigh) return ObstacleType::ObstacleHigh;
    return ObstacleType::None;
}

}  // namespace Game
