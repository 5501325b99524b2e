/*
 * Fills a list of holders with prefab copies, and can remove them again or switch the holders on
 * and off. SetMeUp records its copies in lastCreated, which DeleteLastCreated uses, while
 * DeleteAllCreatedPrefabs works from the holders themselves.
 */
#include "world/devtools/PrefabsSetuper.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "foundation/common/ExtensionMethods.hpp"
#include "world/props/ObjectRespawner.hpp"

void PrefabsSetuper::SetMeUp() {
    // Only the record is dropped: copies from an earlier run stay in the world, out of
    // DeleteLastCreated's reach.
    lastCreated.clear();
    engine::World& world = engine::Engine::current().world();
    for (const engine::Ref<engine::Transform>& holderRef : Holders) {
        engine::Transform* holder = holderRef.get();
        if (!holder) continue;
        const Game::ObjectRespawner* respawner = holder->gameObject().get<Game::ObjectRespawner>();
        // A holder with an ObjectRespawner uses that component's prefab only; if it is empty the
        // holder is skipped, without falling back to Prefab.
        const engine::GameObject* source = respawner ? respawner->ObjectPrefab.get() : Prefab.get();
        if (!source) continue;
        engine::GameObject& copy = world.instantiate(*source, holder->position(), holder->rotation(), holder);
        lastCreated.emplace_back(&copy);
    }
}

void PrefabsSetuper::DeleteLastCreated() {
    engine::World& world = engine::Engine::current().world();
    for (const engine::Ref<engine::GameObject>& created : lastCreated)
        if (engine::GameObject* o = created.get()) world.destroyNow(*o);
    lastCreated.clear();
}

void PrefabsSetuper::DeleteAllCreatedPrefabs() {
    lastCreated.clear();
    for (const engine::Ref<engine::Transform>& holder : Holders)
        if (engine::Transform* t = holder.get()) Game::ExtensionMethods::DestroyChildrens(*t);
}

void PrefabsSetuper::ActivateHolder() {
    // One flag serves the whole list, so holders switched singly elsewhere fall back in line here.
    holdersEnabled = !holdersEnabled;
    for (const engine::Ref<engine::Transform>& holder : Holders)
        if (engine::Transform* t = holder.get()) t->gameObject().setActive(holdersEnabled);
}

void PrefabsSetuper::remapReferences(const engine::CloneMap& map) {
    Prefab = map.map(Prefab);
    for (engine::Ref<engine::Transform>& holder : Holders) holder = map.map(holder);
    for (engine::Ref<engine::GameObject>& created : lastCreated) created = map.map(created);
}
