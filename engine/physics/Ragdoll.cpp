/*
 * Sets one property on every body or collider found under a root object. The loops skip components
 * that need no change, so the returned count covers only those acted on.
 */
#include "engine/physics/Ragdoll.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"

namespace engine {

int setKinematicRecursive(GameObject& root, bool kinematic) {
    int changed = 0;
    for (Rigidbody* body : root.getAllInChildren<Rigidbody>(true)) {
        // The setter itself returns early on an equal value; this test is here so that the count
        // leaves such bodies out.
        if (body->isKinematic() == kinematic) continue;
        body->setIsKinematic(kinematic);
        ++changed;
    }
    return changed;
}

int setTriggersRecursive(GameObject& root, bool isTrigger) {
    int changed = 0;
    for (Collider* collider : root.getAllInChildren<Collider>(true)) {
        if (collider->isTrigger() == isTrigger) continue;
        collider->setIsTrigger(isTrigger);
        ++changed;
    }
    return changed;
}

int setCollidersEnabledRecursive(GameObject& root, bool enabled) {
    int changed = 0;
    for (Collider* collider : root.getAllInChildren<Collider>(true)) {
        if (collider->enabled() == enabled) continue;
        collider->setEnabled(enabled);
        ++changed;
    }
    return changed;
}

int setVelocityRecursive(GameObject& root, Vec3 velocity) {
    int changed = 0;
    for (Rigidbody* body : root.getAllInChildren<Rigidbody>(true)) {
        // Rigidbody::setVelocity ignores a kinematic body in the world but stores the value for
        // one outside it, so kinematic bodies are skipped first.
        if (body->isKinematic()) continue;
        body->setVelocity(velocity);
        ++changed;
    }
    return changed;
}

}  // namespace engine
