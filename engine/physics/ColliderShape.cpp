/*
 * Computes sizes, world boxes and nearest points of placed shapes by plain geometry, without the
 * physics engine. scaledDimensions() turns local parameters and an absolute scale into world
 * sizes, and placedBounds() and placedClosestPoint() build on it for boxes, spheres and capsules.
 * Meshes take their box from the vertices and get no closest point here.
 */
#include "engine/physics/ColliderShape.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

bool CollisionMesh::valid() const {
    if (indices.size() < 3 || indices.size() % 3 != 0) return false;
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) return false;
    return true;
}

// Expects s without negative components. Kinds that have no such dimensions come back as all
// zeros.
ScaledDimensions scaledDimensions(const ColliderShape& shape, Vec3 s) {
    ScaledDimensions d;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            d.halfExtents = {std::fabs(shape.size.x) * s.x * 0.5f, std::fabs(shape.size.y) * s.y * 0.5f,
                             std::fabs(shape.size.z) * s.z * 0.5f};
            break;
        case ColliderShape::Kind::Sphere:
            // A sphere stays a sphere under uneven scale, so the largest component wins: radius
            // 0.5 with scale (1, 2, 3) gives 1.5.
            d.radius = std::fabs(shape.radius) * std::max({s.x, s.y, s.z});
            d.halfExtents = {d.radius, d.radius, d.radius};
            break;
        case ColliderShape::Kind::Capsule: {
            // The axis is a plain int and serves as an index below, so it is forced into range
            // first.
            const int a = std::clamp(shape.axis, 0, 2);
            const float across = a == 0 ? std::max(s.y, s.z) : (a == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            d.radius = std::fabs(shape.radius) * across;
            const float halfHeight = std::fabs(shape.height) * s[a] * 0.5f;
            // Take radius 0.5, height 2, axis y and scale (1, 2, 3): across is 3, so the radius is
            // 1.5; half the height is 2, which leaves a half segment of 0.5. When the caps alone
            // exceed the height, the clamp to zero leaves a sphere.
            d.halfSegment = std::max(0.0f, halfHeight - d.radius);
            d.halfExtents = {d.radius, d.radius, d.radius};
            d.halfExtents[a] = d.radius + d.halfSegment;
            break;
        }
        case ColliderShape::Kind::None:
        case ColliderShape::Kind::Mesh:
        case ColliderShape::Kind::ConvexMesh: break;
    }
    return d;
}

namespace {
Vec3 capsuleAxis(const PlacedShape& p) {
    Vec3 axis;
    axis[std::clamp(p.shape->axis, 0, 2)] = 1.0f;
    return p.rotation * axis;
}
}  // namespace

Bounds placedBounds(const PlacedShape& p) {
    const ColliderShape& shape = *p.shape;
    if (shape.kind == ColliderShape::Kind::Mesh || shape.kind == ColliderShape::Kind::ConvexMesh) {
        if (!shape.mesh || shape.mesh->vertices.empty()) return Bounds(p.position, Vec3::zero());
        // The placed position is the transformed centre offset; vertices are
        // relative to the object, so undo the offset first.
        const Vec3 origin = p.position - p.rotation * scale(p.scale, shape.center);
        // Starts from a real vertex: a box grown from the origin would contain that point even
        // with the mesh far away from it.
        Bounds b(origin + p.rotation * scale(p.scale, shape.mesh->vertices.front()), Vec3::zero());
        for (const Vec3& v : shape.mesh->vertices) b.encapsulate(origin + p.rotation * scale(p.scale, v));
        return b;
    }
    const ScaledDimensions d = scaledDimensions(shape, p.scale);
    if (shape.kind == ColliderShape::Kind::Capsule) {
        const Vec3 a = capsuleAxis(p) * d.halfSegment;
        Bounds b = Bounds::fromMinMax(min(p.position - a, p.position + a), max(p.position - a, p.position + a));
        // The box of the core segment, grown by the radius on all sides, fits a tilted capsule
        // exactly.
        b.extents += Vec3(d.radius, d.radius, d.radius);
        return b;
    }
    // This constructor takes the full size, while extents are half sizes; hence the doubling.
    if (shape.kind == ColliderShape::Kind::Sphere) return Bounds(p.position, Vec3(d.radius, d.radius, d.radius) * 2.0f);
    if (shape.kind == ColliderShape::Kind::Box) {
        // Extents of the rotated box: the absolute rotated axes times the half extents.
        const Vec3 ax = p.rotation * Vec3(d.halfExtents.x, 0.0f, 0.0f);
        const Vec3 ay = p.rotation * Vec3(0.0f, d.halfExtents.y, 0.0f);
        const Vec3 az = p.rotation * Vec3(0.0f, 0.0f, d.halfExtents.z);
        Bounds b;
        b.center = p.position;
        // A cube with half extents of 1, turned 45 degrees about y, reaches 0.707 + 0 + 0.707 =
        // 1.414 along x.
        b.extents = {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                     std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                     std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
        return b;
    }
    return Bounds(p.position, Vec3::zero());
}

std::optional<Vec3> placedClosestPoint(const PlacedShape& p, Vec3 point) {
    const ColliderShape& shape = *p.shape;
    const ScaledDimensions d = scaledDimensions(shape, p.scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            // In the box's own frame the nearest point is a clamp per axis, which leaves a point
            // inside where it is. Half extents are not negative, as std::clamp needs its low bound
            // not above the high one.
            const Vec3 local = p.rotation.inverse() * (point - p.position);
            const Vec3 h = d.halfExtents;
            const Vec3 clamped{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                               std::clamp(local.z, -h.z, h.z)};
            return p.position + p.rotation * clamped;
        }
        case ColliderShape::Kind::Sphere: {
            const Vec3 offset = point - p.position;
            const float dist = offset.magnitude();
            // Also catches a distance of zero, by which the next line could not divide.
            if (dist <= d.radius) return point;
            return p.position + offset * (d.radius / dist);
        }
        case ColliderShape::Kind::Capsule: {
            const Vec3 axis = capsuleAxis(p);
            // Projects the point onto the core line and stops at the cap centres; from there on it
            // is the sphere case around onSegment.
            const float t = std::clamp(dot(point - p.position, axis), -d.halfSegment, d.halfSegment);
            const Vec3 onSegment = p.position + axis * t;
            const Vec3 offset = point - onSegment;
            const float dist = offset.magnitude();
            if (dist <= d.radius) return point;
            return onSegment + offset * (d.radius / dist);
        }
        case ColliderShape::Kind::None: return p.position;
        case ColliderShape::Kind::Mesh:
        case ColliderShape::Kind::ConvexMesh: break;
    }
    return std::nullopt;
}

}  // namespace engine
