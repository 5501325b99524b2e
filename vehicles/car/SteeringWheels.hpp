#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class WheelCollider;
}

namespace Game {

// Names the wheels that a car's driving logic steers.
class SteeringWheels : public engine::Behaviour {
    ENGINE_TYPE(SteeringWheels)

    std::vector<engine::Ref<engine::WheelCollider>> Wheels;

    SteeringWheels() = default;
    SteeringWheels(const SteeringWheels&) = default;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
