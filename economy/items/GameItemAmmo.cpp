#include "economy/items/GameItemAmmo.hpp"

#include "economy/items/ItemParameters.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemAmmo, "Game.GameItemAmmo", Game::GameItem) {}

bool GameItemAmmo::SameParametrWithOther(const std::vector<std::any>& parametrs) const {
    const AmmoTypes* key = ItemParameters::Value<AmmoTypes>(parametrs, 0);
    return key && *key == AmmoType;
}

}  // namespace Game
