/*
 * Keeps one pooled copy of a template at the respawner's place. Respawn runs on every enable and
 * takes a copy when none is held and the delay has passed. It also registers OnReturned with the
 * pool, which clears the held references and starts a delay if the copy was killed or taken. A
 * copy returned for another reason can be replaced at the next Respawn. The delay is not counted
 * down: it is a point in time that Respawn compares with the clock.
 */
#include "world/props/ObjectRespawner.hpp"

#include <string>

#include "city/EntityManager.hpp"
#include "city/npc/BaseNPC.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "world/pickups/CollectionPickUpsManager.hpp"
#include "world/pickups/CollectionPickup.hpp"
#include "world/pickups/PickUpManager.hpp"

namespace Game {

namespace {
float Now() { return engine::Engine::current().time().now(); }
}  // namespace

void ObjectRespawner::remapReferences(const engine::CloneMap& map) {
    ObjectPrefab = map.map(ObjectPrefab);
    controlledObject = map.map(controlledObject);
}

void ObjectRespawner::onEnable() { Respawn(); }

void ObjectRespawner::Respawn() {
    // Done once, on the first call: the placeholder is removed and the type settled before
    // anything is spawned.
    if (!awaked) {
        awaked = true;
        if (!ObjectPrefab.alive()) return;
        // The editor's placeholder under the respawner.
        if (transform().childCount() > 0) gameObject().world().destroy(transform().child(0).gameObject());
        // The template decides here: one with a CollectionPickup makes this a collection
        // respawner, whatever type was set.
        if (ObjectPrefab->get<CollectionPickup>()) {
            ObjectType = RespawnedObjectType::CollectionItem;
            if (DebugVal) engine::log::info("isTaken = " + std::string(isTaken ? "True" : "False"));
        }
    }
    engine::GameObject* prefab = ObjectPrefab.get();
    if (!prefab) return;

    // Both conditions matter: a live copy is never doubled, and a lost one is not replaced early.
    // When this is skipped, the steps below still run with the held object, or with null.
    if (!controlledObject.alive() && Now() >= lostControllTime) {
        // A collection item is found once, so a taken one is neither spawned nor announced again.
        if (ObjectType == RespawnedObjectType::CollectionItem && isTaken) return;
        GlobalComponent::PoolManager* poolManager = GlobalComponent::PoolManager::InstanceOrNull();
        if (!poolManager) return;
        GlobalComponent::PoolManager& pools = *poolManager;
        engine::GameObject& copy = pools.GetFromPool(*prefab, transform().position(), transform().rotation());
        controlledObject = engine::Ref<engine::GameObject>(&copy);
        heldEntity = {};
        heldPickup = {};
        if (ObjectType == RespawnedObjectType::Entity) {
            // Kept for OnReturned, which asks about this entity. It is looked up through the
            // children, while the NPC and the pickup are read from the root.
            heldEntity = engine::Ref<HitEntity>(copy.getInChildren<HitEntity>(true));
            if (BaseNPC* npc = copy.get<BaseNPC>()) {
                // Set on every spawn, because a copy from the pool may have been used before with
                // another controller.
                npc->QuietControllerType = BaseNPC::NPCControllerType::Simple;
                npc->ChangeController(SpawnGuardNpc ? BaseNPC::NPCControllerType::Smart
                                                    : BaseNPC::NPCControllerType::Simple);
            }
        } else {
            heldPickup = engine::Ref<PickUp>(copy.get<PickUp>());
        }
        // Registered for each copy taken. Without it, controlledObject would still point to the
        // pooled object and block the next spawn.
        pools.AddBeforeReturnEvent(controlledObject, GlobalComponent::PoolManager::PoolEvent(
                                                         *this, &ObjectRespawner::OnReturned));
    }

    engine::GameObject* held = controlledObject.get();
    if (held) {
        // The copy becomes a sibling of the respawner, not its child, so it does not follow the
        // respawner's own transform or active state.
        held->transform().setParent(transform().parent());
        held->setActive(true);
    }
    // The collections are told even when nothing is held, and then receive null.
    if (ObjectType == RespawnedObjectType::CollectionItem)
        if (CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance())
            collections->OnPickupCreate(*this, held);
    if (DebugVal) {
        engine::log::info("controlledObject = " + (held ? std::string(held->name()) : std::string("null")));
        engine::log::info("respawner = " + std::string(gameObject().name()));
    }
}

// Runs before the pool takes the object back, while the entity or pickup can still be asked about.
// If neither reference is set, the object does not count as lost.
void ObjectRespawner::OnReturned(engine::GameObject&) {
    bool lost = false;
    if (ObjectType == RespawnedObjectType::Entity) {
        const HitEntity* entity = heldEntity.get();
        lost = entity && EntityManager::Instance().EntityWasKilled(*entity);
    } else {
        const PickUp* pickup = heldPickup.get();
        lost = pickup && PickUpManager::Instance().PickupWasTaked(*pickup);
    }
    // Taken at time 100 with RespawnTime 30, the place stays empty until 130: a Respawn at 120
    // spawns nothing, one at 130 does.
    if (lost) lostControllTime = Now() + RespawnTime;
    controlledObject = {};
    heldEntity = {};
    heldPickup = {};
}

}  // namespace Game
