/*
 * Tests the view with several rays laid out as a cone instead of a single line. Process first
 * computes the start and direction of the rays, then casts them one by one, gathers their hits in
 * one list, sorts it and hands it to the base class's walk. The ray arrays and hit buffers are
 * members, so they are reused from test to test.
 */
#include "camera/collision/VolumetricCollision.hpp"

#include <algorithm>

#include "camera/config/Config.hpp"
#include "engine/math/Quat.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "player/sensors/RayHitComparer.hpp"

namespace Game {

VolumetricCollision::VolumetricCollision(Config* config_) : ViewCollision(config_) {
    hits.reserve(static_cast<std::size_t>(maxRays) * kHitsPerRay);
}

float VolumetricCollision::Process(engine::Vec3 origin, engine::Vec3 direction, float wantedDistance) {
    const float tolerance = param("RaycastTolerance", 0.5f);
    const engine::Vec2 cone =
        config && config->IsFloat("ConeRadius") ? config->GetVector2("ConeRadius") : engine::Vec2{0.5f, 1.0f};
    const float segments = param("ConeSegments", 3.0f);
    const engine::Vec3 cameraPoint = origin - direction * wantedDistance;
    const engine::Vec3 side = engine::cross(direction, engine::Vec3::up());
    // World directions that spread the first four rays.
    static constexpr engine::Vec3 kSpread[4] = {
        {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}};

    float span = 0.0f;
    for (int i = 0; static_cast<float>(i) < segments && i < maxRays; ++i) {
        // Spreads the rays evenly over the full circle: 3 segments give turns of 0, 120 and 240
        // degrees.
        const engine::Quat turn = engine::Quat::angleAxis(static_cast<float>(i) / segments * 360.0f, direction);
        const engine::Vec3 start = origin + turn * (side * cone.x);
        const engine::Vec3 end = cameraPoint + turn * (side * cone.y);
        const engine::Vec3 startToEnd = end - start;
        // Turning about the view direction changes no lengths, so each start-to-end line is
        // equally long and the last value serves for all.
        span = startToEnd.magnitude();
        rayOrigins[static_cast<std::size_t>(i)] = start;
        // Rays past the fourth keep the direction they had.
        if (i < 4) rayDirections[static_cast<std::size_t>(i)] = startToEnd + kSpread[i];
    }

    const float length = tolerance + span;
    hits.clear();
    // A copied vector need not take over the capacity reserved in the constructor, so a copy of
    // this object reserves again here.
    if (hits.capacity() < static_cast<std::size_t>(maxRays) * kHitsPerRay)
        hits.reserve(static_cast<std::size_t>(maxRays) * kHitsPerRay);
    engine::PhysicsWorld& world = engine::physics();
    for (std::size_t r = 0; r < static_cast<std::size_t>(maxRays); ++r) {
        const int count = world.raycastInto(currentHits, rayOrigins[r], rayDirections[r], length);
        // Only the first `count` entries belong to this ray; the rest of the buffer may hold hits
        // of earlier rays.
        hits.insert(hits.end(), currentHits.begin(), currentHits.begin() + count);
    }
    // The hits stand ray by ray until now; sorting merges them into one sequence.
    std::sort(hits.begin(), hits.end(), RayHitComparer{});
    // The offset is negative, so it adds to the distance kept: 0.5 - (-0.5) = 1, and a hit at 4
    // allows 3.
    return walkHits(hits, wantedDistance, tolerance - offset);
}

}  // namespace Game
