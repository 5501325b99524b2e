#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// A place in the city that keeps an object there (a pickup, a collection
// item, a prop), made from its template.
//
// Here: the template, which the scene set-up tools read. Spawning, the
// respawn timer and the collection marks are still to come.
class ObjectRespawner : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ObjectPrefab;

    void remapReferences(const engine::CloneMap& map) override { ObjectPrefab = map.map(ObjectPrefab); }
};

}  // namespace Game
