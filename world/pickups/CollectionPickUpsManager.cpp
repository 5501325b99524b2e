/*
 * Keeps one manager registered and writes the taken flags to the profile.
 */
#include "world/pickups/CollectionPickUpsManager.hpp"

#include "foundation/profile/BaseProfile.hpp"

namespace Game {

CollectionPickUpsManager* CollectionPickUpsManager::Instance() { return instance.getOrFind(); }

void CollectionPickUpsManager::onWake() {
    // The first to wake stays registered; a later one changes nothing while it lives.
    if (!instance.alive()) instance.set(*this);
}

void CollectionPickUpsManager::SaveCollections() {
    if (collectinBools.empty()) return;
    BaseProfile::StoreArray(collectinBools, "Collections");
}

}  // namespace Game
