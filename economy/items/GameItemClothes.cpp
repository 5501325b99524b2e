/*
 * Redirects the references to related accessories through the clone map, after the skin base has
 * remapped its own; mesh and materials stay as copied.
 */
#include "economy/items/GameItemClothes.hpp"

#include "economy/items/GameItemAccessory.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemClothes, "Game.GameItemClothes", Game::GameItemSkin) {}

void GameItemClothes::remapReferences(const engine::CloneMap& map) {
    GameItemSkin::remapReferences(map);
    for (engine::Ref<GameItemAccessory>& accessory : RelatedAccesories) accessory = map.map(accessory);
}

}  // namespace Game
