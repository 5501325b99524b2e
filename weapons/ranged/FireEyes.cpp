/*
 * Registers the weapon type and remaps its second muzzle along with the inherited references when
 * cloned.
 */
#include "weapons/ranged/FireEyes.hpp"

#include "engine/scene/Transform.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::FireEyes, "Game.FireEyes", Game::RangedWeapon) {}

void FireEyes::remapReferences(const engine::CloneMap& map) {
    RangedWeapon::remapReferences(map);
    SecondMuzzle = map.map(SecondMuzzle);
}

}  // namespace Game
