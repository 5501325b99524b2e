#pragma once
#include "engine/physics/ContactListener.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The trigger volume in front of a calm NPC: while anything stands in it,
// and for one second after, the NPC does not walk on.
class DummyNPCSensor : public engine::Behaviour, public engine::ContactListener {
    ENGINE_TYPE(DummyNPCSensor)

    // Seconds the NPC still waits.
    float counter = 0.0f;

    DummyNPCSensor() = default;
    DummyNPCSensor(const DummyNPCSensor&) = default;

    void onUpdate() override;
    void onTriggerBegin(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    // Nothing in front, for a second now.
    bool CanMove() const { return counter <= 0.0f; }
};

}  // namespace Game
