#pragma once
// Exact ray and sphere-sweep tests against the primitive collider shapes
// (box, sphere, capsule), in closed form.
//
// The physics world answers queries against these shapes with them instead
// of Bullet's iterative convex casts, which lose hits against large shapes (a
// ray straight down onto a box a few kilometres wide misses it a few times in
// a hundred) and cost more.
//
// Conventions shared by every test:
// - the ray starts at `origin` and runs along the unit vector `direction`;
//   a hit is the first contact at a distance in [0, maxDistance];
// - a sweep moves a sphere of `radius` along the ray; radius 0 is a ray;
// - a ray that starts inside the shape does not hit it; a sphere that
//   already touches or overlaps the shape at the origin hits it at
//   distance 0, at the origin, with normal -direction;
// - the normal points out of the shape at the contact; the point is on the
//   shape's surface.
#include <optional>

#include "engine/math/Vec3.hpp"

namespace engine::detail {

// Where a shape lies: its centre and its three axes (unit length, at right angles).
struct ShapeFrame {
    Vec3 centre;
    Vec3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
};

struct PrimitiveHit {
    float distance = 0.0f;
    Vec3 point;
    Vec3 normal;
};

// A box with these half extents along the frame's axes.
std::optional<PrimitiveHit> castAgainstBox(Vec3 origin, Vec3 direction, float maxDistance, float radius,
                                           const ShapeFrame& frame, Vec3 halfExtents);
// A ball of shapeRadius around the frame's centre.
std::optional<PrimitiveHit> castAgainstSphere(Vec3 origin, Vec3 direction, float maxDistance, float radius,
                                              const ShapeFrame& frame, float shapeRadius);
// A capsule along the frame's axis `axis` (0 x, 1 y, 2 z): cap centres at
// +-halfSegment from the centre, radius shapeRadius.
std::optional<PrimitiveHit> castAgainstCapsule(Vec3 origin, Vec3 direction, float maxDistance, float radius,
                                               const ShapeFrame& frame, int axis, float halfSegment, float shapeRadius);

}  // namespace engine::detail
