#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "vehicles/VehicleList.hpp"

namespace engine {
class Transform;
}

namespace Game {

// The model data of one vehicle model: a template per model, with pooled
// copies per ride.
//
// Here: the model's name, whether it has a radio, where the player's driver
// seat sits and the seat skeletons the player's skeleton is fitted to. The
// dead skeletons, the driver poses, the size and the force figures are still to come.
class VehicleSpecific : public engine::Behaviour {
    ENGINE_TYPE(VehicleSpecific)

    VehicleList Name = VehicleList::None;
    // The model has a car radio, which plays while the player sits in it.
    bool HasRadio = false;
    // The player's driver seat in the vehicle's local space.
    engine::Vec3 PlayerDriverStatusPosition;
    engine::Quat PlayerDriverStatusRotation = engine::Quat::identity();
    // The seat skeleton of the model, and one only the player sits on (none: the shared one).
    engine::Ref<engine::Transform> Skeleton;
    engine::Ref<engine::Transform> PlayerOnlySkeleton;

    VehicleSpecific() = default;
    VehicleSpecific(const VehicleSpecific&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The seat skeleton the player sits on: his own one when set, else the shared one.
    engine::Transform* PlayerSkeleton() const;
};

}  // namespace Game
