/*
 * Stores a shared collision mesh and a convex flag, and describes them as a ColliderShape on
 * request.
 */
#include "engine/physics/MeshCollider.hpp"

#include "engine/core/Log.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::MeshCollider, "engine.MeshCollider", engine::Collider) {}

void MeshCollider::setMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    shapeChanged();
}

void MeshCollider::setConvex(bool convex) {
    // Setting the same value again returns early, which spares a needless shape change.
    if (convex == convex_) return;
    convex_ = convex;
    shapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = convex_ ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::Mesh;
    s.mesh = mesh_;
    return s;
}

}  // namespace engine
