#pragma once
#include <memory>
#include <optional>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Collider;
class Mesh;
}  // namespace engine

namespace Game {

// Where a collider gizmo draws its mesh.
struct GizmoPlacement {
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 scale{1.0f, 1.0f, 1.0f};
};

// Scene-view drawing of a collider's volume while its object is selected, in
// the editor only (nothing is drawn in the running game): `mesh` at the
// centre of the collider's bounds with the collider's rotation, scaled by
// the box size of a box collider or by the mesh collider's own scale.
class ColliderValueGizmo : public engine::Behaviour {
    ENGINE_TYPE(ColliderValueGizmo)

    std::shared_ptr<engine::Mesh> mesh;
    engine::Ref<engine::Collider> collider;
    engine::Color Color = engine::Color::white();

    // The placement of the mesh; nothing without both the collider and the
    // mesh, or for a collider that is neither a box nor a mesh.
    std::optional<GizmoPlacement> Placement() const;
    // Called by the editor while the object is selected. The debug drawing
    // has boxes only, so the volume shows as a box of the placement's scale
    // turned by its rotation.
    void OnDrawGizmosSelected() const;

    void remapReferences(const engine::CloneMap& map) override;
};

// Scene-view drawing, in the editor only, of every box collider under its
// object as a cube of the collider's centre and size in the collider's local
// space (so it turns with its object), in m_Color. A box under a turned
// parent of uneven scale would be sheared; it is drawn as the box of its
// lossy scale and world rotation.
class DrawAllBoxColliders : public engine::Behaviour {
    ENGINE_TYPE(DrawAllBoxColliders)

    engine::Color m_Color = engine::Color::white();
    bool m_Draw = false;

    // Called by the editor every scene-view pass. Returns how many boxes it drew.
    int OnDrawGizmos() const;
};

}  // namespace Game
