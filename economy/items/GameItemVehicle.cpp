/*
 * Copies a vehicle's figures from its template and keeps the largest of them as shared scales.
 * Each Init can only raise the scales, so they cover just the items initialised so far.
 */
#include "economy/items/GameItemVehicle.hpp"

#include <algorithm>

#include "economy/items/HostValue.hpp"
#include "economy/items/ItemParameters.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "vehicles/DrivableVehicle.hpp"

namespace Game {
namespace {

struct BarScales {
    float maxSpeed = 0.0f;
    float maxAcceleration = 0.0f;
};

// The function-local static is built on first use, so it does not depend on the order in which
// other files' statics are set up.
HostValue<BarScales>& scales() {
    static HostValue<BarScales> value;
    return value;
}

}  // namespace

ENGINE_REGISTER_TYPE(Game::GameItemVehicle, "Game.GameItemVehicle", Game::GameItem) {}

float& GameItemVehicle::maxSpeed() { return scales().Get().maxSpeed; }

float& GameItemVehicle::maxAcceleration() { return scales().Get().maxAcceleration; }

void GameItemVehicle::Init() {
    // The template pointer is kept apart from the component so that the warning can tell a missing
    // template from one lacking a DrivableVehicle.
    const engine::GameObject* prefab = VehiclePrefab.get();
    const DrivableVehicle* vehicle = prefab ? prefab->get<DrivableVehicle>() : nullptr;
    if (!vehicle) {
        engine::log::warning(
            "GameItemVehicle: the item " + std::to_string(ID) +
                (prefab ? " has a vehicle template without a DrivableVehicle" : " has no vehicle template"),
            this);
        return;
    }
    Speed = vehicle->MaxSpeed;
    Accelation = vehicle->Acceleration;
    // With top speeds 40, 25 and 55 initialised in turn, the scale goes 40, 40, 55.
    maxSpeed() = std::max(maxSpeed(), Speed);
    maxAcceleration() = std::max(maxAcceleration(), Accelation);
}

bool GameItemVehicle::SameParametrWithOther(const std::vector<std::any>& parametrs) const {
    const engine::GameObject* key = ItemParameters::Object<engine::GameObject>(parametrs, 0);
    // An item without a template matches nothing, not even a null key.
    return key && key == VehiclePrefab.get();
}

}  // namespace Game
