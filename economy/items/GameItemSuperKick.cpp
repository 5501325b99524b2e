/*
 * Switches the kick component and the kick button together. The component is searched for on every
 * call and not stored, so the switch acts on whichever player is current.
 */
#include "economy/items/GameItemSuperKick.hpp"

#include "engine/scene/GameObject.hpp"
#include "player/abilities/SuperKick.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemSuperKick, "Game.GameItemSuperKick", Game::GameItemAbility) {}

namespace {

SuperKick* heroKick() {
    const PlayerManager* manager = PlayerManager::Instance();
    const Player* hero = manager ? manager->Player.get() : nullptr;
    // The true argument includes inactive objects, without which a kick on an inactive child would
    // not be found and could not be switched.
    return hero ? hero->gameObject().getInChildren<SuperKick>(true) : nullptr;
}

}  // namespace

void GameItemSuperKick::Enable() {
    if (SuperKick* kick = heroKick()) kick->setEnabled(true);
    // The button is shown even if no kick component was found.
    if (engine::GameObject* button = SuperKickButton.get()) button->setActive(true);
}

void GameItemSuperKick::Disable() {
    if (SuperKick* kick = heroKick()) kick->setEnabled(false);
    if (engine::GameObject* button = SuperKickButton.get()) button->setActive(false);
}

void GameItemSuperKick::remapReferences(const engine::CloneMap& map) {
    GameItemAbility::remapReferences(map);
    SuperKickButton = map.map(SuperKickButton);
}

}  // namespace Game
