#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

class HitEntity;
class PickUp;

// What a respawner holds.
enum class RespawnedObjectType { None = -1, Entity = 0, Pickup = 1, CollectionItem = 2 };

// A place in the city that holds one pooled object made from its template: an
// NPC, a pickup or a collection item.
//
// Each time it is enabled (the sector stash switches it on with its sector)
// and holds nothing, it takes a copy from the pool, unless the last one was
// lost (killed or taken) less than RespawnTime ago, or it is a collection item
// already taken. A held object that went back to its pool without being lost
// (retired with its sector) leaves no delay.
class ObjectRespawner : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ObjectPrefab;
    // Entity for NPCs; any other value is a pickup.
    RespawnedObjectType ObjectType = RespawnedObjectType::Pickup;
    // Seconds after a loss before a new object may be spawned.
    float RespawnTime = 60.0f;
    bool SpawnGuardNpc = false;
    bool SpawnManiacNpc = false;
    // Set by the collections: a collection item already taken is never spawned again.
    bool isTaken = false;
    bool DebugVal = false;
    engine::Ref<engine::GameObject> controlledObject;
    // Game time before which nothing new is spawned.
    float lostControllTime = 0.0f;
    bool awaked = false;

    ObjectRespawner() = default;
    ObjectRespawner(const ObjectRespawner&) = default;

    void remapReferences(const engine::CloneMap& map) override;
    void onEnable() override;

    void SetCollectionRespawner() { ObjectType = RespawnedObjectType::CollectionItem; }
    void SetIsTaken(bool value) { isTaken = value; }

protected:
    // The enable logic: the first-time preparation, then a spawn when due.
    void Respawn();

private:
    // The copy went back to its pool: a loss starts the delay.
    void OnReturned(engine::GameObject& object);

    engine::Ref<HitEntity> heldEntity;
    engine::Ref<PickUp> heldPickup;
};

}  // namespace Game
