/*
 * Identifies an accessory by its model template, comparing addresses and not contents.
 */
#include "economy/items/GameItemAccessory.hpp"

#include "economy/items/ItemParameters.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemAccessory, "Game.GameItemAccessory", Game::GameItemSkin) {}

bool GameItemAccessory::SameParametrWithOther(const std::vector<std::any>& parametrs) const {
    const engine::GameObject* key = ItemParameters::Object<engine::GameObject>(parametrs, 0);
    // The null test comes first, so a missing key does not match an accessory that has no model.
    return key && key == ModelPrefab.get();
}

}  // namespace Game
