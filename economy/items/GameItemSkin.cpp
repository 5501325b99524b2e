/*
 * Redirects a skin's related abilities through the clone map; clothes call this before remapping
 * references of their own.
 */
#include "economy/items/GameItemSkin.hpp"

#include "economy/items/GameItemAbility.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemSkin, "Game.GameItemSkin", Game::GameItem) {}

void GameItemSkin::remapReferences(const engine::CloneMap& map) {
    GameItem::remapReferences(map);
    for (engine::Ref<GameItemAbility>& ability : RelatedAbilitys) ability = map.map(ability);
}

}  // namespace Game
