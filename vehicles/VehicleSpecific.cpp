#include "vehicles/VehicleSpecific.hpp"

#include "engine/scene/Transform.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::VehicleSpecific, "Game.VehicleSpecific", engine::Behaviour) {}

void VehicleSpecific::remapReferences(const engine::CloneMap& map) {
    Skeleton = map.map(Skeleton);
    PlayerOnlySkeleton = map.map(PlayerOnlySkeleton);
}

engine::Transform* VehicleSpecific::PlayerSkeleton() const {
    if (engine::Transform* own = PlayerOnlySkeleton.get()) return own;
    return Skeleton.get();
}

}  // namespace Game
