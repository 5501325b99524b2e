/*
 * Forwards each beginning contact to the vehicle in Reciever and ignores it when that reference is
 * empty; after cloning, the reference is remapped through the clone map.
 */
#include "vehicles/police/OnCollisionEnterRerouting.hpp"

#include "vehicles/DrivableVehicle.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::OnCollisionEnterRerouting, "Game.OnCollisionEnterRerouting", engine::Behaviour) {}

void OnCollisionEnterRerouting::remapReferences(const engine::CloneMap& map) { Reciever = map.map(Reciever); }

void OnCollisionEnterRerouting::onContactBegin(const engine::Contact& collision) {
    if (DrivableVehicle* vehicle = Reciever.get()) vehicle->HandleCollision(collision);
}

}  // namespace Game
