#pragma once
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The enterable vehicle that always exists in the city; on entering it takes
// its pooled driving logic, on leaving it gives it back.
//
// Here: the driving figures the shop and the item model read. Entering,
// leaving, the driver, the model data and the rest are still to come.
class DrivableVehicle : public engine::Behaviour {
    ENGINE_TYPE(DrivableVehicle)

    // Read by the driving logic.
    float Acceleration = 1.0f;
    // Top speed in km/h.
    float MaxSpeed = 100.0f;

    DrivableVehicle() = default;
    DrivableVehicle(const DrivableVehicle&) = default;
};

}  // namespace Game
