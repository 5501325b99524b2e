/*
 * Connects an ammunition item to AmmoManager and matches it by ammunition kind.
 */
#include "economy/items/GameItemAmmo.hpp"

#include "economy/items/ItemParameters.hpp"
#include "weapons/ammo/AmmoManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemAmmo, "Game.GameItemAmmo", Game::GameItem) {}

void GameItemAmmo::Init() {
    // Without a manager at this moment no container is requested, and nothing here tries again
    // later.
    if (AmmoManager* m = AmmoManager::Instance()) m->CreateContainer(*this);
}

bool GameItemAmmo::SameParametrWithOther(const std::vector<std::any>& parametrs) const {
    const AmmoTypes* key = ItemParameters::Value<AmmoTypes>(parametrs, 0);
    return key && *key == AmmoType;
}

}  // namespace Game
