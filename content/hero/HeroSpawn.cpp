/*
 * Puts a playable hero into a scene together with the managers he depends on. The order matters:
 * managers first, then the spawn point, then the hero under it, and the player manager last.
 */
#include <string>

#include "content/hero/HeroTemplate.hpp"
#include "engine/core/Error.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "player/body/PlayerManager.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

namespace content::hero {

engine::GameObject& spawnHero(engine::Scene& scene, engine::Vec3 position, engine::Quat rotation) {
    engine::World& world = scene.world();

    // Looked up before "HeroManagers" is created, so it tells whether the scene brought its own
    // pool manager; a second one is not added.
    bool hasPools = false;
    for (const auto& root : scene.roots())
        hasPools = hasPools || root->getInChildren<Game::GlobalComponent::PoolManager>(true) != nullptr;
    engine::GameObject& managers = scene.createObject("HeroManagers");
    if (!hasPools) managers.addComponent<Game::GlobalComponent::PoolManager>();
    managers.addComponent<Game::PlayerDieManager>();
    managers.addComponent<Game::PlayerInteractionsManager>();

    engine::GameObject& spawn = scene.createObject("PlayerSpawn");
    // Placed before the hero is instantiated under it, so he appears at the requested position and
    // rotation.
    spawn.transform().setPosition(position);
    spawn.transform().setRotation(rotation);
    engine::GameObject* hero = world.templateObject(kHeroTemplate);
    if (!hero) throw engine::Error("The template " + std::string(kHeroTemplate) + " is not registered");
    engine::GameObject& body = world.instantiate(*hero, &spawn.transform());

    // Last, so that the hero is awake when the manager takes him.
    scene.createObject("PlayerManager").addComponent<Game::PlayerManager>();
    // The hero himself, not the spawn point he hangs under.
    return body;
}

}  // namespace content::hero
