/*
 * Registers the hero variant's set-up record and, on cloning, passes its four part references
 * through the clone map, so that a copy can name its own parts; a new reference member needs a
 * line there too.
 */
#include "player/body/PlayerSetuperHelper.hpp"

#include "player/body/Player.hpp"
#include "player/body/PlayerInitializer.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "weapons/holder/WeaponController.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::PlayerSetuperHelper, "Game.PlayerSetuperHelper", engine::Behaviour) {}

void PlayerSetuperHelper::remapReferences(const engine::CloneMap& map) {
    PlayerScript = map.map(PlayerScript);
    WeaponController = map.map(WeaponController);
    AnimationController = map.map(AnimationController);
    Initializer = map.map(Initializer);
}

}  // namespace Game
