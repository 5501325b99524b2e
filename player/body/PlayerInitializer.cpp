/*
 * Collects the four parts of the hero's body and starts them in a fixed order: movement driver,
 * weapons, Player, then surface sensor. A part that can't be found is logged and skipped, and the
 * rest still start.
 */
#include "player/body/PlayerInitializer.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "player/body/Player.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/sensors/SurfaceSensor.hpp"
#include "weapons/holder/WeaponController.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::PlayerInitializer, "Game.PlayerInitializer", engine::Behaviour) {}

using Character::CharacterController::AnimationController;

void PlayerInitializer::remapReferences(const engine::CloneMap& map) {
    PlayerAm = map.map(PlayerAm);
    PlayerWc = map.map(PlayerWc);
    PlayerStatus = map.map(PlayerStatus);
    WaterSensor = map.map(WaterSensor);
}

void PlayerInitializer::Initialaize() {
    engine::GameObject& body = gameObject();
    // Only empty references are filled in, so a part already assigned takes precedence over one
    // found on the body.
    if (!PlayerAm) PlayerAm = engine::Ref<AnimationController>(body.get<AnimationController>());
    if (!PlayerWc) PlayerWc = engine::Ref<WeaponController>(body.get<WeaponController>());
    if (!PlayerStatus) PlayerStatus = engine::Ref<Player>(body.get<Player>());
    // Unlike the other three, the sensor is looked for among the children too.
    if (!WaterSensor) WaterSensor = engine::Ref<SurfaceSensor>(body.getInChildren<SurfaceSensor>(true));

    auto missing = [&](const char* part) {
        engine::log::warning("PlayerInitializer " + std::string(body.name()) + ": no " + part + " to set up", this);
    };
    // All four lookups are finished before the first part starts, so no part's start-up can
    // influence which components are picked.
    if (AnimationController* driver = PlayerAm.get()) driver->Initialization();
    else missing("AnimationController");
    if (WeaponController* weapons = PlayerWc.get()) weapons->Initialization();
    else missing("WeaponController");
    if (Player* player = PlayerStatus.get()) player->Initialization(true, true);
    else missing("Player");
    if (SurfaceSensor* sensor = WaterSensor.get()) sensor->Init();
    else missing("SurfaceSensor");
}

}  // namespace Game
