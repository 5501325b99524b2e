#include "economy/items/GameItemFly.hpp"

#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemFly, "Game.GameItemFly", Game::GameItemAbility) {}

void GameItemFly::Enable() {
    if (!IsPlainFlight()) return;
    if (engine::GameObject* button = FlyButton.get()) button->setActive(true);
}

void GameItemFly::Disable() {
    if (!IsPlainFlight()) return;
    if (engine::GameObject* button = FlyButton.get()) button->setActive(false);
}

void GameItemFly::remapReferences(const engine::CloneMap& map) {
    GameItemAbility::remapReferences(map);
    FlyButton = map.map(FlyButton);
}

}  // namespace Game
