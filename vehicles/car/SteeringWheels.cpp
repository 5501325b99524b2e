/*
 * Holds a list of wheel colliders and redirects its entries through the clone map when copied.
 */
#include "vehicles/car/SteeringWheels.hpp"

#include "engine/physics/WheelCollider.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::SteeringWheels, "Game.SteeringWheels", engine::Behaviour) {}

void SteeringWheels::remapReferences(const engine::CloneMap& map) {
    for (auto& wheel : Wheels) wheel = map.map(wheel);
}

}  // namespace Game
