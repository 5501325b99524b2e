/*
 * Records the first manager to wake; later ones leave the reference alone while it lives, and
 * Instance() searches when none is held.
 */
#include "foundation/app/GameManager.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/World.hpp"

ENGINE_REGISTER_TYPE(Game::Managers::GameManager, "Game.Managers.GameManager", engine::Behaviour) {}

namespace Game::Managers {

GameManager* GameManager::Instance() { return instance.getOrFind(); }

void GameManager::onWake() {
    if (!instance.alive()) instance.set(*this);
}

}  // namespace Game::Managers
