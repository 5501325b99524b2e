/*
 * Redirects an ability's skin references through the clone map when the item is cloned, after the
 * base item has handled its own.
 */
#include "economy/items/GameItemAbility.hpp"

#include "economy/items/GameItemSkin.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemAbility, "Game.GameItemAbility", Game::GameItem) {}

void GameItemAbility::remapReferences(const engine::CloneMap& map) {
    GameItem::remapReferences(map);
    for (engine::Ref<GameItemSkin>& skin : RelatedSkins) skin = map.map(skin);
}

}  // namespace Game
