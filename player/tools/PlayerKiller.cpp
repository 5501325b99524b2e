/*
 * Kills the player's current target entity from a key polled each frame or from a call to
 * KillPlayer, which is registered by name.
 */
#include "player/tools/PlayerKiller.hpp"

#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/io/AppInfo.hpp"
#include "engine/scene/GameObject.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/damage/HitEntity.hpp"

ENGINE_REGISTER_TYPE(Game::PlayerKiller, "Game.PlayerKiller", engine::Behaviour) {
    t.method("KillPlayer", &Game::PlayerKiller::KillPlayer);
}

namespace Game {

void PlayerKiller::onWake() {
    // The button is optional. Release builds hide it, but the key check in onUpdate() does not
    // depend on it.
    if (engine::GameObject* button = KillButton.get())
        button->setActive(engine::Engine::current().app().isDevelopmentBuild());
}

void PlayerKiller::onUpdate() {
    if (engine::Engine::current().input().getKeyDown(KillKey)) KillPlayer();
}

void PlayerKiller::KillPlayer() {
    // Without a manager or a target the call does nothing.
    PlayerManager* players = PlayerManager::Instance();
    if (HitEntity* target = players ? players->PlayerAsTarget() : nullptr) target->Die();
}

void PlayerKiller::remapReferences(const engine::CloneMap& map) { KillButton = map.map(KillButton); }

}  // namespace Game
