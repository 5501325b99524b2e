#include "player/body/PlayerManager.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "player/body/Player.hpp"

namespace Game {

engine::Ref<PlayerManager> PlayerManager::instance;

PlayerManager* PlayerManager::Instance() {
    if (PlayerManager* live = instance.get()) return live;
    PlayerManager* found = engine::Engine::current().world().findFirst<PlayerManager>();
    instance = engine::Ref<PlayerManager>(found);
    return found;
}

void PlayerManager::onWake() {
    instance = engine::Ref<PlayerManager>(this);
    SetDefualtPlayer();
}

void PlayerManager::SetDefualtPlayer() {
    Game::Player* first = engine::Engine::current().world().findFirst<Game::Player>();
    defaultPlayer = engine::Ref<Game::Player>(first);
    Player = defaultPlayer;
    engine::GameObject* body = first ? &first->gameObject() : nullptr;
    defaultPlayerInstance = engine::Ref<engine::GameObject>(body);
    currPlayerInstance = defaultPlayerInstance;
}

}  // namespace Game
