/*
 * Keeps a vehicle model's references pointing into its own copy after cloning, and picks the
 * player's seat skeleton, falling back to the shared one.
 */
#include "vehicles/VehicleSpecific.hpp"

#include "engine/scene/Transform.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::VehicleSpecific, "Game.VehicleSpecific", engine::Behaviour) {}

void VehicleSpecific::remapReferences(const engine::CloneMap& map) {
    Skeleton = map.map(Skeleton);
    SkeletonDead = map.map(SkeletonDead);
    PlayerOnlySkeleton = map.map(PlayerOnlySkeleton);
    PlayerOnlyDeadSkeleton = map.map(PlayerOnlyDeadSkeleton);
    playerSkeletonInHierarchy = map.map(playerSkeletonInHierarchy);
    skeletonInHierarchy = map.map(skeletonInHierarchy);
}

// The fallback is chosen at each call, and separately for alive and dead, so a model may set just
// one of them.
engine::Transform* VehicleSpecific::PlayerSkeleton() const {
    if (engine::Transform* own = PlayerOnlySkeleton.get()) return own;
    return Skeleton.get();
}

engine::Transform* VehicleSpecific::PlayerDeadSkeleton() const {
    if (engine::Transform* own = PlayerOnlyDeadSkeleton.get()) return own;
    return SkeletonDead.get();
}

}  // namespace Game
