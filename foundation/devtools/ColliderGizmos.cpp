#include "foundation/devtools/ColliderGizmos.hpp"

#include "engine/host/Engine.hpp"
#include "engine/io/AppInfo.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/render/DebugDraw.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(Game::ColliderValueGizmo, "Game.ColliderValueGizmo", engine::Behaviour) {}
ENGINE_REGISTER_TYPE(Game::DrawAllBoxColliders, "Game.DrawAllBoxColliders", engine::Behaviour) {}

namespace Game {
namespace {

bool inEditor() { return engine::Engine::current().app().isEditor(); }

engine::Vec3 scaled(engine::Vec3 a, engine::Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

}  // namespace

std::optional<GizmoPlacement> ColliderValueGizmo::Placement() const {
    const engine::Collider* c = collider.get();
    if (!c || !mesh) return std::nullopt;
    const engine::Transform& t = c->transform();
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(c))
        return GizmoPlacement{c->bounds().center, t.rotation(), box->size()};
    if (dynamic_cast<const engine::MeshCollider*>(c))
        return GizmoPlacement{c->bounds().center, t.rotation(), t.localScale()};
    return std::nullopt;
}

void ColliderValueGizmo::OnDrawGizmosSelected() const {
    if (!inEditor()) return;
    if (const std::optional<GizmoPlacement> p = Placement())
        engine::debug::drawBox(p->position, p->scale, p->rotation, Color);
}

void ColliderValueGizmo::remapReferences(const engine::CloneMap& map) { collider = map.map(collider); }

int DrawAllBoxColliders::OnDrawGizmos() const {
    if (!m_Draw || !inEditor()) return 0;
    int drawn = 0;
    for (const engine::BoxCollider* box : gameObject().getAllInChildren<engine::BoxCollider>(true)) {
        const engine::Transform& t = box->transform();
        // The box turns with its object: its local axes are the transform's.
        engine::debug::drawBox(t.transformPoint(box->center()), scaled(box->size(), t.lossyScale()), t.rotation(),
                               m_Color);
        ++drawn;
    }
    return drawn;
}

}  // namespace Game
