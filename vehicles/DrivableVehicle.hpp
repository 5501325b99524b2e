#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "vehicles/VehicleSpecific.hpp"
#include "vehicles/VehicleType.hpp"

namespace Game {

// The enterable vehicle that always exists in the city; on entering it takes
// its pooled driving logic, on leaving it gives it back.
//
// Here: the driving figures the shop and the item model read, the model data
// template, the vehicle's kind and the spying quest's flag. Entering, leaving, the driver, the rest of
// the model data and the other operations are still to come.
class DrivableVehicle : public engine::Behaviour {
    ENGINE_TYPE(DrivableVehicle)

    // The model data template (its model name among it); empty when the
    // vehicle has none.
    engine::Ref<VehicleSpecific> VehicleSpecificPrefab;
    // Read by the driving logic.
    float Acceleration = 1.0f;
    // Top speed in km/h.
    float MaxSpeed = 100.0f;
    // Set while the vehicle is the car a spying quest follows.
    bool QuestTarget = false;

    DrivableVehicle() = default;
    DrivableVehicle(const DrivableVehicle&) = default;

    // The kind of vehicle; a car unless a kind says otherwise.
    virtual VehicleType GetVehicleType() const { return VehicleType::Car; }
};

}  // namespace Game
