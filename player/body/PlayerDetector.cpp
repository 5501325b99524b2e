/*
 * Turns a trigger contact into an event, with the CharacterSensor component as the only mark that
 * tells the hero from other colliders.
 */
#include "player/body/PlayerDetector.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"
#include "vehicles/CharacterSensor.hpp"

namespace Game::Character::CharacterController {

ENGINE_REGISTER_TYPE(Game::Character::CharacterController::PlayerDetector,
                     "Game.Character.CharacterController.PlayerDetector", engine::Behaviour) {}

bool PlayerDetector::IsPlayer(const engine::Collider& collider) {
    return collider.gameObject().get<Game::CharacterSensor>() != nullptr;
}

void PlayerDetector::onTriggerBegin(engine::Collider& other) {
    // Nothing is remembered between contacts, so each new entry raises the event again.
    if (IsPlayer(other)) onCharacterEnter.invoke();
}

}  // namespace Game::Character::CharacterController
