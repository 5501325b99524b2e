#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class BoxCollider;
}

namespace Game {

class DrivableVehicle;

// Marks the collider that identifies a vehicle to triggers and sensors.
class VehicleSource : public engine::Behaviour {
    ENGINE_TYPE(VehicleSource)

    engine::Ref<engine::BoxCollider> sourceCollider;
    engine::Ref<DrivableVehicle> owner;

    VehicleSource() = default;
    VehicleSource(const VehicleSource&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The box collider on this object, found once; nullptr when there is none.
    engine::BoxCollider* SourceCollider();
    // The vehicle this source belongs to: the one that set itself as owner,
    // else the first DrivableVehicle among the parents, found once.
    DrivableVehicle* RootVehicle();
    void SetRootVehicle(DrivableVehicle* vehicle);
};

}  // namespace Game
