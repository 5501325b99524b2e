#include "world/pickups/PickUpManager.hpp"

#include "economy/GameItem.hpp"
#include "engine/core/Error.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"

namespace Game {

engine::Ref<PickUpManager> PickUpManager::instance;

PickUpManager& PickUpManager::Instance() {
    if (PickUpManager* live = instance.get()) return *live;
    engine::World& world = engine::Engine::current().world();
    engine::Scene* scene = world.activeScene();
    engine::GameObject& holder =
        scene ? scene->createObject("PickUpManager") : world.persistentScene().createObject("PickUpManager");
    PickUpManager& bare = holder.addComponent<PickUpManager>();
    instance = engine::Ref<PickUpManager>(&bare);
    return bare;
}

bool PickUpManager::Exists() { return instance.alive(); }

void PickUpManager::onWake() { instance = engine::Ref<PickUpManager>(this); }

}  // namespace Game
