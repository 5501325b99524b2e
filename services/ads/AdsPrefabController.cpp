/*
 * Decides on wake, by one static flag shared by every copy, whether the object is kept or
 * destroyed.
 */
#include "services/ads/AdsPrefabController.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

ENGINE_REGISTER_TYPE(Game::AdsPrefabController, "Game.AdsPrefabController", engine::Behaviour) {}

namespace Game {

bool AdsPrefabController::created = false;

void AdsPrefabController::onWake() {
    engine::World& world = gameObject().world();
    if (created) {
        world.destroy(gameObject());
        // A copy leaves here before it could be marked persistent.
        return;
    }
    world.markPersistent(gameObject());
    created = true;
}

}  // namespace Game
