// Bullet shapes for the colliders' shape descriptions, at the colliders' scale.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsInternals.hpp"

namespace engine::detail {

namespace {
constexpr float kMinimumVolume = 1e-9f;

// The kinds that ScaledDimensions describes in full, apart from a capsule's axis. A mesh can
// differ while its dimensions agree, so it never counts as reusable.
bool primitive(ColliderShape::Kind kind) {
    return kind == ColliderShape::Kind::Box || kind == ColliderShape::Kind::Sphere ||
           kind == ColliderShape::Kind::Capsule;
}

// Exact comparison, with no tolerance: the smallest change in size leads to a new shape instead of
// a slightly stale one.
bool sameSize(const ScaledDimensions& a, const ScaledDimensions& b) {
    return exactlyEqual(a.halfExtents, b.halfExtents) && a.radius == b.radius && a.halfSegment == b.halfSegment;
}

constexpr float kHullMargin = 0.01f;  // Bullet grows hulls by their margin; keep it small
}  // namespace

// Brings r.btShape in line with r.shape and r.scale. The record must keep its address while the
// shape lives, because the shape points back to it.
void PhysicsImpl::buildShape(ColliderRecord& r) {
    const ScaledDimensions d = scaledDimensions(r.shape, r.scale);
    const int builtAxis = std::clamp(r.shape.axis, 0, 2);
    // The shape built last time is kept when it is the same primitive: a
    // collider attached again (its object back out of a pool, moved to
    // another body, made a trigger) costs no new shape. Meshes are rebuilt.
    if (r.btShape && primitive(r.shape.kind) && r.builtKind == r.shape.kind && sameSize(r.builtSize, d) &&
        (r.shape.kind != ColliderShape::Kind::Capsule || r.builtAxis == builtAxis))
        return;
    // The old shape is gone from here on, so a return before the end leaves the record without a
    // shape, with zero volume and built kind None.
    freeShape(r);
    float volume = 0.0f;
    btCollisionShape* shape = nullptr;
    switch (r.shape.kind) {
        case ColliderShape::Kind::None: return;
        case ColliderShape::Kind::Box:
            shape = new btBoxShape(toBt<btVector3>(d.halfExtents));
            volume = 8.0f * d.halfExtents.x * d.halfExtents.y * d.halfExtents.z;
            break;
        case ColliderShape::Kind::Sphere:
            shape = new btSphereShape(d.radius);
            volume = 4.0f / 3.0f * kPi * d.radius * d.radius * d.radius;
            break;
        case ColliderShape::Kind::Capsule: {
            // Bullet's capsule length runs between the sphere centres: a half segment of 0.5 gives
            // 1, and with radius 0.5 the capsule measures 2 from end to end.
            const float segment = 2.0f * d.halfSegment;
            const int axis = std::clamp(r.shape.axis, 0, 2);
            if (axis == 0) shape = new btCapsuleShapeX(d.radius, segment);
            else if (axis == 1) shape = new btCapsuleShape(d.radius, segment);
            else shape = new btCapsuleShapeZ(d.radius, segment);
            // A cylinder plus the two half spheres at its ends, which together make one full
            // sphere.
            volume = kPi * d.radius * d.radius * segment + 4.0f / 3.0f * kPi * d.radius * d.radius * d.radius;
            break;
        }
        case ColliderShape::Kind::Mesh:
        case ColliderShape::Kind::ConvexMesh: {
            const CollisionMesh* mesh = r.shape.mesh.get();
            if (!mesh) return;  // no mesh yet: no shape
            if (!mesh->valid()) {
                log::warning(
                    "Mesh collider mesh is not valid (it needs triangles with indices in range); the collider has no "
                    "shape.",
                    r.collider);
                return;
            }
            r.meshVertices.clear();
            r.meshVertices.reserve(mesh->vertices.size() * 3);
            // The bounds start at the first vertex, not at zero, so a mesh lying away from the
            // origin does not stretch them to include it. Scale is baked into the vertices, so a
            // new scale needs a rebuild.
            Vec3 lo = scale(mesh->vertices.front(), r.scale), hi = lo;
            for (const Vec3& v : mesh->vertices) {
                const Vec3 s = scale(v, r.scale);
                r.meshVertices.insert(r.meshVertices.end(), {s.x, s.y, s.z});
                lo = min(lo, s);
                hi = max(hi, s);
            }
            const Vec3 extent = hi - lo;
            // The volume of the bounding box, not of the mesh: anything that spans 2 x 1 x 1
            // counts as 2.
            volume = extent.x * extent.y * extent.z;
            if (r.shape.kind == ColliderShape::Kind::ConvexMesh) {
                // The hull copies its points, unlike the triangle mesh below, which goes on
                // reading the record's arrays.
                auto* hull = new btConvexHullShape(r.meshVertices.data(), static_cast<int>(mesh->vertices.size()),
                                                   3 * sizeof(float));
                hull->optimizeConvexHull();
                hull->setMargin(kHullMargin);
                shape = hull;
            } else {
                r.meshIndices.assign(mesh->indices.begin(), mesh->indices.end());
                // Only pointers into meshIndices and meshVertices are stored, so both vectors must
                // stay untouched until freeShape().
                r.meshArrays = new btTriangleIndexVertexArray(
                    static_cast<int>(mesh->triangleCount()), r.meshIndices.data(), 3 * sizeof(int),
                    static_cast<int>(mesh->vertices.size()), r.meshVertices.data(), 3 * sizeof(float));
                shape = new btBvhTriangleMeshShape(r.meshArrays, true);
            }
            break;
        }
    }
    shape->setUserPointer(&r);
    r.btShape = shape;
    r.builtKind = r.shape.kind;
    // The size, kind and axis kept here are what the next call compares to decide whether this
    // shape can stay.
    r.builtSize = d;
    r.builtAxis = builtAxis;
    // A flat mesh or a zero edge multiplies out to 0; the floor keeps the volume of a built shape
    // above zero.
    r.volume = std::max(volume, kMinimumVolume);
}

// Nothing is detached from Bullet here, so no body or compound may still use the shape. Calling it
// on a record without a shape is harmless, as deleting null does nothing.
void PhysicsImpl::freeShape(ColliderRecord& r) {
    // The mesh shape refers to the vertex array, and that to the vectors, so they are released in
    // this order.
    delete r.btShape;
    r.btShape = nullptr;
    delete r.meshArrays;
    r.meshArrays = nullptr;
    r.meshVertices.clear();
    r.meshIndices.clear();
    r.volume = 0.0f;
    r.builtKind = ColliderShape::Kind::None;
}

}  // namespace engine::detail
