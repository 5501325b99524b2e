#include "vehicles/VehicleStatus.hpp"

#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "vehicles/DrivableVehicle.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::VehicleStatus, "Game.VehicleStatus", Game::HitEntity) {}

DrivableVehicle* VehicleStatus::RootVehicle() const {
    DrivableVehicle* root = nullptr;
    for (const engine::GameObject* o = &gameObject(); o; o = o->parent())
        if (DrivableVehicle* v = o->get<DrivableVehicle>()) root = v;
    return root;
}

engine::Rigidbody* VehicleStatus::RootRigidbody() const {
    const DrivableVehicle* vehicle = RootVehicle();
    return vehicle ? vehicle->gameObject().get<engine::Rigidbody>() : nullptr;
}

}  // namespace Game
