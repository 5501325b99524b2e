/*
 * Casts one ray from the looked-at point against the view direction and leaves the choice of
 * distance to the base class's hit walk.
 */
#include "camera/collision/SimpleCollision.hpp"

#include "engine/physics/PhysicsWorld.hpp"

namespace Game {

float SimpleCollision::Process(engine::Vec3 origin, engine::Vec3 direction, float wantedDistance) {
    const float tolerance = param("RaycastTolerance", 0.5f);
    // The extra tolerance catches a wall just behind the wanted spot: wanted 5, hit at 5.2, result
    // 4.7.
    const int count = engine::physics().raycastInto(hits, origin, -direction, wantedDistance + tolerance);
    return walkHits(std::span<const engine::RaycastHit>(hits.data(), static_cast<std::size_t>(count)), wantedDistance,
                    tolerance);
}

}  // namespace Game
