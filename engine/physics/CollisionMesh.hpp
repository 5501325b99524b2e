#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec3.hpp"

namespace engine {

// Triangles for a mesh collider, in the collider object's local space.
// Shared between colliders (std::shared_ptr<const CollisionMesh>).
struct CollisionMesh {
    std::vector<Vec3> vertices;
    // Three vertex indices per triangle, each in [0, vertices.size()).
    std::vector<std::uint32_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
    // True when there is at least one triangle, the indices come in threes
    // and every index is in range.
    bool valid() const;
};

}  // namespace engine
