#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/math/Bounds.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/CollisionMesh.hpp"

namespace engine {

// The shape a collider gives the physics world, in its object's local space.
struct ColliderShape {
    enum class Kind : std::uint8_t { None, Box, Sphere, Capsule, Mesh, ConvexMesh };
    Kind kind = Kind::None;
    Vec3 center;                                // local offset of the shape's centre
    Vec3 size{1.0f, 1.0f, 1.0f};                // box: edge lengths
    float radius = 0.5f;                        // sphere, capsule
    float height = 2.0f;                        // capsule: end to end, caps included
    int axis = 1;                               // capsule: 0 x, 1 y, 2 z
    std::shared_ptr<const CollisionMesh> mesh;  // mesh kinds
};

// A shape placed in the world: the pose of its centre and the absolute scale
// of its object.
struct PlacedShape {
    const ColliderShape* shape = nullptr;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

// The shape's size after scaling: the box's half extents, the sphere's or
// capsule's radius (the largest scale across it), and the capsule's half
// distance between its cap centres (>= 0).
struct ScaledDimensions {
    Vec3 halfExtents;
    float radius = 0.0f;
    float halfSegment = 0.0f;
};
ScaledDimensions scaledDimensions(const ColliderShape& shape, Vec3 absScale);

// World axis-aligned box around the placed shape (a mesh: around its scaled vertices).
Bounds placedBounds(const PlacedShape& placed);
// The point of the placed shape nearest to p (p itself when inside); nullopt
// for mesh kinds, which need the physics world.
std::optional<Vec3> placedClosestPoint(const PlacedShape& placed, Vec3 p);

}  // namespace engine
