#pragma once
#include <memory>
#include <string>

#include "world/pickups/CollectionPickUpsManager.hpp"
#include "world/pickups/PickUp.hpp"

namespace engine {
class AudioClip;
}

namespace Game {

// An item of one of the collections: reported to the collections, pays 2000
// money (raised by the VIP bonus) and plays the collection sound at the player.
class CollectionPickup : public PickUp {
public:
    CollectionPickUpsManager::CollectionTypes CollectionType = CollectionPickUpsManager::CollectionTypes::Vantrel;
    std::shared_ptr<engine::AudioClip> collectionPickupSound;
    // The name in the collection's progress line; the set's name when empty.
    std::string m_ShowedName;
    // The money one collection item pays.
    static constexpr int CollectionReward = 2000;

    CollectionPickup() = default;
    CollectionPickup(const CollectionPickup&) = default;

protected:
    void TakePickUp() override;
};

}  // namespace Game
