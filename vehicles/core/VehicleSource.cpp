/*
 * Finds a box collider and an owning vehicle on first request and keeps both for later calls.
 */
#include "vehicles/core/VehicleSource.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "vehicles/DrivableVehicle.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::VehicleSource, "Game.VehicleSource", engine::Behaviour) {}

void VehicleSource::remapReferences(const engine::CloneMap& map) {
    sourceCollider = map.map(sourceCollider);
    owner = map.map(owner);
}

engine::BoxCollider* VehicleSource::SourceCollider() {
    // A search that finds nothing leaves the reference empty, so the next call searches again.
    if (!sourceCollider) sourceCollider = engine::Ref<engine::BoxCollider>(gameObject().get<engine::BoxCollider>());
    return sourceCollider.get();
}

DrivableVehicle* VehicleSource::RootVehicle() {
    // An owner given through SetRootVehicle skips this search; setting null brings it back.
    if (!owner) owner = engine::Ref<DrivableVehicle>(gameObject().getInParent<DrivableVehicle>());
    return owner.get();
}

void VehicleSource::SetRootVehicle(DrivableVehicle* vehicle) { owner = engine::Ref<DrivableVehicle>(vehicle); }

}  // namespace Game
