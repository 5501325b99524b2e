/*
 * Registers the item base and its two consumable kinds with the engine, and passes the base's
 * preview model reference through the clone map.
 */
#include "economy/GameItem.hpp"

#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItem, "Game.GameItem", engine::Behaviour) {}
ENGINE_REGISTER_TYPE(Game::GameItemHealth, "Game.GameItemHealth", Game::GameItem) {}
ENGINE_REGISTER_TYPE(Game::GameItemBodyArmor, "Game.GameItemBodyArmor", Game::GameItem) {}

void GameItem::remapReferences(const engine::CloneMap& map) {
    PreviewVariables.PreviewModel = map.map(PreviewVariables.PreviewModel);
}

}  // namespace Game
