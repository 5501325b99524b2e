#pragma once
#include "engine/physics/ContactListener.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Collider;
}

namespace Game {

// The hero's sensor volume, on a trigger object among the body's children
// (deactivated while the hero is in a vehicle). Vehicles inside it are
// offered to the hero, or, while he walks to a vehicle, carve the
// navigation mesh; an NPC that may greet greets him as it comes in.
// Triggers also tell the player's body from other colliders by it.
class CharacterSensor : public engine::Behaviour, public engine::ContactListener {
    ENGINE_TYPE(CharacterSensor)

    CharacterSensor() = default;
    CharacterSensor(const CharacterSensor&) = default;

    virtual void ProceedOnEnter(engine::Collider& other);
    virtual void ProceedOnStay(engine::Collider& other);

    void onTriggerBegin(engine::Collider& other) override { ProceedOnEnter(other); }
    void onTriggerStay(engine::Collider& other) override { ProceedOnStay(other); }
};

// A sensor volume that senses nothing.
class CharacterSensorLight : public CharacterSensor {
    ENGINE_TYPE(CharacterSensorLight)

    CharacterSensorLight() = default;
    CharacterSensorLight(const CharacterSensorLight&) = default;

    void ProceedOnEnter(engine::Collider&) override {}
    void ProceedOnStay(engine::Collider&) override {}
};

}  // namespace Game
