/*
 * Swaps a respawner's template at run time and cancels any waiting time, so that the next Respawn
 * can use the new one at once.
 */
#include "world/props/ControlableObjectRespawner.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"
#include "foundation/pools/PoolManager.hpp"

namespace Game {

void ControlableObjectRespawner::SetNewObject(engine::GameObject* newObject, RespawnedObjectType newObjectType,
                                              bool instantReturn) {
    if (!newObject) return;
    if (instantReturn && controlledObject.alive())
        if (GlobalComponent::PoolManager* pools = GlobalComponent::PoolManager::InstanceOrNull())
        {
            // A copy: the return's callback clears controlledObject.
            const engine::Ref<engine::GameObject> held = controlledObject;
            pools->ReturnToPool(held);
        }
    ObjectPrefab = engine::Ref<engine::GameObject>(newObject);
    if (newObjectType != RespawnedObjectType::None) ObjectType = newObjectType;
    // Set after the return above, whose callback may have started a new delay. With RespawnTime 30
    // at time 100 this gives 40, which has already passed.
    lostControllTime = engine::Engine::current().time().now() - 2.0f * RespawnTime;
    // An object still held is kept, and the new template waits until it is gone.
    if (isActiveAndEnabled()) Respawn();
}

}  // namespace Game
