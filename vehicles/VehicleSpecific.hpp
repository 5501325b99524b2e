#pragma once
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "vehicles/VehicleList.hpp"

namespace Game {

// The model data of one vehicle model: a template per model, with pooled
// copies per ride.
//
// Here: the model's name, whether it has a radio and where the player's driver seat sits. The seat skeletons, the driver poses, the size and
// the force figures are still to come.
class VehicleSpecific : public engine::Behaviour {
    ENGINE_TYPE(VehicleSpecific)

    VehicleList Name = VehicleList::None;
    // The model has a car radio, which plays while the player sits in it.
    bool HasRadio = false;
    // The player's driver seat in the vehicle's local space.
    engine::Vec3 PlayerDriverStatusPosition;
    engine::Quat PlayerDriverStatusRotation = engine::Quat::identity();

    VehicleSpecific() = default;
    VehicleSpecific(const VehicleSpecific&) = default;
};

}  // namespace Game
