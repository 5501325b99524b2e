/*
 * Passes a template to the player manager to swap the hero's body, and asks the same manager to
 * restore it. Both actions are registered by name and keep no state of their own.
 */
#include "player/tools/PlayerSwitchTest.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "player/body/PlayerManager.hpp"

ENGINE_REGISTER_TYPE(Game::PlayerSwitchTest, "Game.PlayerSwitchTest", engine::Behaviour) {
    t.method("StartTest", &Game::PlayerSwitchTest::StartTest);
    t.method("StopTest", &Game::PlayerSwitchTest::StopTest);
}

namespace Game {

void PlayerSwitchTest::StartTest() {
    PlayerManager* players = PlayerManager::Instance();
    engine::GameObject* body = NewPlayerPref.get();
    // SwitchPlayer takes a reference, so an empty template must be stopped here.
    if (!players || !body) {
        engine::log::warning("PlayerSwitchTest: no player manager or no body template to switch to", this);
        return;
    }
    players->SwitchPlayer(*body);
}

void PlayerSwitchTest::StopTest() {
    if (PlayerManager* players = PlayerManager::Instance()) players->ResetPlayer();
}

}  // namespace Game
