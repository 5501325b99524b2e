#pragma once
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The hero's vehicle-entry sensor, on a trigger object among the body's
// children.
//
// Here: its presence, by which triggers tell the player's body from other
// colliders.
class CharacterSensor : public engine::Behaviour {
    ENGINE_TYPE(CharacterSensor)

    CharacterSensor() = default;
    CharacterSensor(const CharacterSensor&) = default;
};

}  // namespace Game
