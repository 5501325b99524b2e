#include "foundation/app/GameManager.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/World.hpp"

ENGINE_REGISTER_TYPE(Game::Managers::GameManager, "Game.Managers.GameManager", engine::Behaviour) {}

namespace Game::Managers {

engine::Ref<GameManager> GameManager::instance;

GameManager* GameManager::Instance() {
    if (GameManager* live = instance.get()) return live;
    engine::Engine* host = engine::Engine::currentOrNull();
    if (!host) return nullptr;
    GameManager* found = host->world().findFirst<GameManager>();
    instance = engine::Ref<GameManager>(found);
    return found;
}

void GameManager::onWake() {
    if (!instance.alive()) instance = engine::Ref<GameManager>(this);
}

}  // namespace Game::Managers
