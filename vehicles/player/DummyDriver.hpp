#pragma once
#include "engine/event/Event.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The seated NPC driver model of a vehicle.
//
// Here: the event raised when the driver gets out, which the police siren
// listens to. Seating the model, its driver status, its exits and its
// ragdoll are still to come with the seated drivers.
class DummyDriver : public engine::Behaviour {
    ENGINE_TYPE(DummyDriver)

    // Raised when the driver leaves the vehicle.
    engine::Event<> DummyExitEvent;

    DummyDriver() = default;
    DummyDriver(const DummyDriver&) = default;
};

}  // namespace Game
