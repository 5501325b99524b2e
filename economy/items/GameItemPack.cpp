/*
 * Matches a pack by the address of its item list and remaps the packed items on cloning.
 */
#include "economy/items/GameItemPack.hpp"

#include "economy/items/ItemParameters.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemPack, "Game.GameItemPack", Game::GameItem) {}

bool GameItemPack::SameParametrWithOther(const std::vector<std::any>& parametrs) const {
    using List = std::vector<engine::Ref<GameItem>>;
    // std::any matches exact types only, so const and non-const list pointers need separate
    // lookups. A different list with equal items does not match.
    if (const auto* key = ItemParameters::Value<const List*>(parametrs, 0)) return *key == &PackedItems;
    if (const auto* key = ItemParameters::Value<List*>(parametrs, 0)) return *key == &PackedItems;
    return false;
}

void GameItemPack::remapReferences(const engine::CloneMap& map) {
    GameItem::remapReferences(map);
    for (engine::Ref<GameItem>& item : PackedItems) item = map.map(item);
}

}  // namespace Game
