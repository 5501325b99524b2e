/*
 * Switches groups of scene objects on and off as the sector manager reports sectors becoming
 * active or inactive. UpdateObjects fills ObjectsToManage, onStart sorts that list into objectsMap
 * by position, and from then on the sector events reach ToggleSectorsObjects, which reads only the
 * map. The gathering therefore has to be done before start-up to have an effect on the sectors.
 */
#include "world/props/StashManager.hpp"

#include <algorithm>
#include <string>

#include "city/traffic/TrafficLight.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "foundation/sectors/SectorManager.hpp"
#include "weapons/areas/EffectArea.hpp"
#include "world/props/CityObject.hpp"
#include "world/props/ObjectRespawner.hpp"
#include "world/props/PseudoDynamicObject.hpp"

namespace Game {

// A remembered stash that has since been destroyed gives null here and leads to a new search. A
// failed search is remembered as an empty reference, so the next call searches again.
StashManager* StashManager::Instance() {
    if (StashManager* live = instance.get()) return live;
    engine::Engine* host = engine::Engine::currentOrNull();
    StashManager* found = host ? host->world().findFirst<StashManager>() : nullptr;
    instance = engine::Ref<StashManager>(found);
    return found;
}

void StashManager::remapReferences(const engine::CloneMap& map) {
    RootCity = map.map(RootCity);
    for (auto& o : ObjectsToManage) o = map.map(o);
}

void StashManager::onWake() { instance = engine::Ref<StashManager>(this); }

void StashManager::onStart() {
    GlobalComponent::SectorManager* sectors = GlobalComponent::SectorManager::InstanceOrNull();
    if (!sectors) {
        engine::log::warning("StashManager: no sector manager; the city's objects stay as they are", this);
        return;
    }
    const std::vector<int> active = sectors->GetAllActiveSectors();
    for (const auto& ref : ObjectsToManage) {
        engine::GameObject* object = ref.get();
        if (!object) continue;
        const int sector = sectors->GetSector(object->transform().position());
        objectsMap[sector].push_back(ref);
        // The initial state is set here because the listeners below hear only of later changes.
        // With sectors 3 and 4 active, an object in sector 5 is switched off until 5 is reported
        // active.
        object->setActive(std::find(active.begin(), active.end(), sector) != active.end());
    }
    // The listeners hold a reference instead of a bare this, so an event arriving after the stash
    // is destroyed does nothing.
    const engine::Ref<StashManager> self(this);
    sectors->AddOnActivateListener([self](std::span<const int> list) {
        if (StashManager* stash = self.get()) stash->SectorsToUnstash(list);
    });
    sectors->AddOnDeactivateListener([self](std::span<const int> list) {
        if (StashManager* stash = self.get()) stash->SectorsToStash(list);
    });
    // The map now holds the references, so the flat list can give up its memory.
    ObjectsToManage.clear();
    ObjectsToManage.shrink_to_fit();
}

void StashManager::ToggleSectorsObjects(std::span<const int> sectors, bool toggle) {
    for (int sector : sectors) {
        // A lookup with find, unlike the index operator, adds no empty entry for a sector without
        // objects.
        auto found = objectsMap.find(sector);
        if (found == objectsMap.end()) continue;
        for (const auto& ref : found->second)
            if (engine::GameObject* object = ref.get()) object->setActive(toggle);
    }
}

void StashManager::UpdateObjects() {
    std::vector<engine::Ref<engine::GameObject>> managed;
    for (const auto& ref : ObjectsToManage)
        if (ref.alive()) managed.push_back(ref);
    std::vector<engine::GameObject*> found;
    if (const engine::GameObject* city = RootCity.get()) {
        for (CityObject* o : city->getAllInChildren<CityObject>(true)) found.push_back(&o->gameObject());
        for (PseudoDynamicObject* o : city->getAllInChildren<PseudoDynamicObject>(true)) found.push_back(&o->gameObject());
    }
    if (const engine::Scene* scene = gameObject().scene())
        for (const auto& root : scene->roots()) {
        for (ObjectRespawner* o : root->getAllInChildren<ObjectRespawner>(true)) found.push_back(&o->gameObject());
        for (TrafficLight* o : root->getAllInChildren<TrafficLight>(true)) found.push_back(&o->gameObject());
        for (EffectArea* o : root->getAllInChildren<EffectArea>(true)) found.push_back(&o->gameObject());
    }
    int added = 0;
    for (engine::GameObject* o : found) {
        // Objects are compared by address against everything gathered so far. One that carries
        // both a CityObject and a PseudoDynamicObject is found twice but added once, which the log
        // reports as 1/2.
        const bool known = std::any_of(managed.begin(), managed.end(), [o](const auto& r) { return r.get() == o; });
        if (known) continue;
        managed.emplace_back(o);
        ++added;
    }
    ObjectsToManage = std::move(managed);
    engine::log::info("Added " + std::to_string(added) + "/" + std::to_string(found.size()) +
                      " Managing objects found. \nManaging objects: " + std::to_string(ObjectsToManage.size()));
}

}  // namespace Game
