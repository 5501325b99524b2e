#pragma once
#include "engine/event/CallbackList.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Collider;
}

namespace Game::Character::CharacterController {

// A trigger that raises its scene-wired event when the player's body enters it.
class PlayerDetector : public engine::Behaviour, public engine::ContactListener {
    ENGINE_TYPE(PlayerDetector)

    engine::CallbackList<> onCharacterEnter;

    PlayerDetector() = default;
    PlayerDetector(const PlayerDetector&) = default;
    void remapReferences(const engine::CloneMap& map) override { onCharacterEnter.remapReferences(map); }

    // Whether the collider's object carries the player's vehicle-entry sensor.
    static bool IsPlayer(const engine::Collider& collider);

    void onTriggerBegin(engine::Collider& other) override;
};

}  // namespace Game::Character::CharacterController
