/*
 * Switches, measures and destroys scene objects for the camera framework and forwards its messages
 * to the engine log. The helpers keep no state and act directly on the object passed in.
 */
#include "camera/framework/Debug.hpp"

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

namespace Game {

void Debug::SetActive(engine::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

bool Debug::IsActive(const engine::GameObject* object) { return object && object->activeSelf(); }

void Debug::SetActiveRecursively(engine::GameObject* object, bool active) {
    if (!object) return;
    // Sets the own flag of every descendant, so activating a tree this way also turns on children
    // that had been switched off individually.
    for (std::size_t i = 0; i < object->childCount(); ++i) SetActiveRecursively(&object->child(i), active);
    object->setActive(active);
}

void Debug::SetVisible(engine::GameObject* object, bool visible, bool includeInactive) {
    if (!object) return;
    for (engine::MeshRenderer* r : object->getAllInChildren<engine::MeshRenderer>(includeInactive))
        r->setEnabled(visible);
    for (engine::SkinnedMeshRenderer* r : object->getAllInChildren<engine::SkinnedMeshRenderer>(includeInactive))
        r->setEnabled(visible);
}

void Debug::EnableCollider(engine::GameObject* object, bool enable) {
    if (!object) return;
    // Includes colliders under inactive objects, so they already have the wanted state when their
    // object is activated.
    for (engine::Collider* c : object->getAllInChildren<engine::Collider>(true)) c->setEnabled(enable);
}

engine::Vec3 Debug::GetCentroid(const engine::GameObject* object) {
    if (!object) return engine::Vec3::zero();
    const std::vector<engine::MeshRenderer*> meshes = object->getAllInChildren<engine::MeshRenderer>();
    // The empty check also guards the division below. Each renderer counts equally whatever its
    // size: centres at x = 0 and x = 4 give 2.
    if (!meshes.empty()) {
        engine::Vec3 sum;
        for (const engine::MeshRenderer* r : meshes) sum += r->bounds().center;
        return sum / static_cast<float>(meshes.size());
    }
    if (const auto* skinned = object->getInChildren<engine::SkinnedMeshRenderer>()) return skinned->bounds().center;
    return object->transform().position();
}

void Debug::Destroy(engine::GameObject* object, bool) {
    if (object) engine::Engine::current().world().destroy(*object);
}

void Debug::Assert(bool condition, std::string_view message) {
    // A failed condition is only logged and execution continues, so callers must still handle the
    // bad case themselves.
    if (!condition) engine::log::error("Assert! " + std::string(message));
}

void Debug::Log(std::string_view message) { engine::log::info(message); }

}  // namespace Game
