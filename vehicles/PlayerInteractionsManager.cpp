#include "vehicles/PlayerInteractionsManager.hpp"

#include "engine/host/Engine.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"

namespace Game {

engine::Ref<PlayerInteractionsManager> PlayerInteractionsManager::instance;

PlayerInteractionsManager* PlayerInteractionsManager::Instance() {
    if (PlayerInteractionsManager* live = instance.get()) return live;
    PlayerInteractionsManager* found = engine::Engine::current().world().findFirst<PlayerInteractionsManager>();
    instance = engine::Ref<PlayerInteractionsManager>(found);
    return found;
}

Game::Player* PlayerInteractionsManager::Player() const {
    PlayerManager* manager = PlayerManager::Instance();
    return manager ? manager->Player.get() : nullptr;
}

Game::Player* PlayerInteractionsManager::CurrentPlayer() {
    PlayerInteractionsManager* manager = Instance();
    return manager ? manager->Player() : nullptr;
}

void PlayerInteractionsManager::TeleportPlayerToPosition(engine::Vec3 position) {
    Game::Player* player = Player();
    if (!player) return;
    player->transform().setPosition(position);
    player->transform().setRotation(engine::Quat::identity());
    if (engine::Rigidbody* body = player->gameObject().get<engine::Rigidbody>()) {
        body->setPosition(position);
        body->setRotation(engine::Quat::identity());
    }
}

}  // namespace Game
