#pragma once
#include <memory>

#include "engine/physics/Collider.hpp"
#include "engine/physics/CollisionMesh.hpp"

namespace engine {

// Triangles as a collider. A concave mesh is for static colliders (and
// kinematic bodies); under a dynamic body the mesh is used as its convex
// hull, with a warning unless `convex` is set. Rays ignore back faces.
class MeshCollider : public Collider {
    ENGINE_TYPE(MeshCollider)
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;

    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
    // An empty or invalid mesh gives no shape (warning).
    void setMesh(std::shared_ptr<const CollisionMesh> mesh);
    bool convex() const { return convex_; }
    void setConvex(bool convex);

    ColliderShape shape() const override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
