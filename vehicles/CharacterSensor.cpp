/*
 * Handles colliders met by the hero's sensor: entering ones may lead to a greeting, staying ones
 * are reported to the interactions manager if they belong to a vehicle.
 */
#include "vehicles/CharacterSensor.hpp"

#include "city/npc/TalkingObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"
#include "player/body/Player.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::CharacterSensor, "Game.CharacterSensor", engine::Behaviour) {}
ENGINE_REGISTER_TYPE(Game::CharacterSensorLight, "Game.CharacterSensorLight", Game::CharacterSensor) {}

void CharacterSensor::ProceedOnEnter(engine::Collider& other) {
    // The collider may sit on a child object, so the talker is searched for up the hierarchy.
    TalkingObject* talker = other.gameObject().getInParent<TalkingObject>();
    if (talker && talker->IsGreetingAvaible()) talker->TalkPhraseOfType(TalkingObject::PhraseType::Greeting);
}

void CharacterSensor::ProceedOnStay(engine::Collider& other) {
    DrivableVehicle* vehicle = other.gameObject().getInParent<DrivableVehicle>();
    if (!vehicle) return;
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (!interactions) return;
    const Game::Player* player = interactions->Player();
    // While the player walks to a vehicle, others become obstacles for his path and do not replace
    // the nearest one.
    if (player && player->MoveToCar)
        interactions->AddObstacle(*vehicle);
    else
        interactions->NewNearestVehicle(*vehicle);
}

}  // namespace Game
