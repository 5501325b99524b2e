#include "economy/items/GameItemSuperKick.hpp"

#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemSuperKick, "Game.GameItemSuperKick", Game::GameItemAbility) {}

void GameItemSuperKick::Enable() {
    if (engine::GameObject* button = KickButton.get()) button->setActive(true);
}

void GameItemSuperKick::Disable() {
    if (engine::GameObject* button = KickButton.get()) button->setActive(false);
}

void GameItemSuperKick::remapReferences(const engine::CloneMap& map) {
    GameItemAbility::remapReferences(map);
    KickButton = map.map(KickButton);
}

}  // namespace Game
