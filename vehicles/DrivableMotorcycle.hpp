#pragma once
#include "vehicles/DrivableVehicle.hpp"

namespace Game {

// A motorbike.
//
// Here: its kind. Its riding set-up, the rider's fall and the rest are still
// to come.
class DrivableMotorcycle : public DrivableVehicle {
    ENGINE_TYPE(DrivableMotorcycle)

    DrivableMotorcycle() = default;
    DrivableMotorcycle(const DrivableMotorcycle&) = default;

    VehicleType GetVehicleType() const override { return VehicleType::Motorbike; }
};

}  // namespace Game
