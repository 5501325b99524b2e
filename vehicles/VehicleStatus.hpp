#pragma once
#include "player/damage/HitEntity.hpp"

namespace engine {
class Rigidbody;
}

namespace Game {

class DrivableVehicle;

// The damageable part of a vehicle, on a child object of its world object:
// every hit the vehicle takes lands here.
//
// Here: the entity and the way to the vehicle it belongs to. Smoke, fire,
// crimes against the driver, the wreck and the final blast are still to come.
class VehicleStatus : public HitEntity {
    ENGINE_TYPE(VehicleStatus)

    // Smoke shown by the remaining health.
    enum class SmokeState : int { None = 0, Low = 1, Medium = 2, Critical = 3 };

    VehicleStatus() = default;
    VehicleStatus(const VehicleStatus&) = default;

    // The outermost vehicle world object above the status (the status's own
    // object included); nullptr outside a vehicle.
    DrivableVehicle* RootVehicle() const;
    // The rigid body on the root vehicle's object; nullptr when there is none.
    engine::Rigidbody* RootRigidbody() const;
};

}  // namespace Game
