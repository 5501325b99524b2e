#include "economy/items/GameItemRope.hpp"

#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemRope, "Game.GameItemRope", Game::GameItemAbility) {}

void GameItemRope::Enable() {
    if (UseInFly) return;
    if (engine::GameObject* button = ShotRopeButton.get()) button->setActive(true);
}

void GameItemRope::Disable() {
    if (UseInFly) return;
    if (engine::GameObject* button = ShotRopeButton.get()) button->setActive(false);
}

void GameItemRope::remapReferences(const engine::CloneMap& map) {
    GameItemAbility::remapReferences(map);
    ShotRopeButton = map.map(ShotRopeButton);
}

}  // namespace Game
