#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "weapons/AmmoTypes.hpp"

namespace engine {
class GameObject;
}

namespace Game {

class BulletsPickup;
class GameItem;
class HealthPickup;
class MoneyPickup;
class PickUp;

// The scene-wide keeper of pickups.
//
// Here: the instance, the two shop items whose bought counts are the
// player's stock of health kits and armour plates, and the drops of money,
// rounds and health packs (the kinds a dying body leaves) with the cap on
// dropped pickups. The energy, armour, weapon and collection drops, the
// pickup sounds and the record of taken pickups are still to come.
class PickUpManager : public engine::Behaviour {
public:
    // The most dropped pickups kept in the world; a new drop beyond it
    // returns the oldest to its pool.
    static constexpr int MaxPlacedPickups = 20;

    enum class HealthPackType : int { Random = -1, Small = 0, Medium = 1, Large = 2 };

    engine::Ref<GameItem> HealthKitGameItem;
    engine::Ref<GameItem> BodyArmorGameItem;
    // The templates of every pickup kind (scene data), sorted by kind when the manager wakes.
    std::vector<engine::Ref<engine::GameObject>> Pickups;
    // The templates of each kind, in the order of Pickups.
    std::vector<engine::Ref<MoneyPickup>> moneyPickupPrefabs;
    std::vector<engine::Ref<BulletsPickup>> bulletsPickupPrefabs;
    std::vector<engine::Ref<HealthPickup>> healthPackPrefabs;
    // The dropped pickups, oldest first.
    std::vector<engine::Ref<PickUp>> dropedPickup;

    // The manager registered when its object woke (a later one replaces an
    // earlier one); when none has woken, reading it makes a bare manager with
    // no items in the active scene.
    static PickUpManager& Instance();
    // Whether a manager is registered, without making one.
    static bool Exists();

    // Registers the manager, then sorts Pickups into the kinds' tables.
    void onWake() override;

    // One pickup of the kind from its pool at the position, unrotated, entered
    // as dropped. A kind without a template raises engine::Error ("Pickup
    // Money not assigned!", "Pickup bullets for weapon <type> not assigned!",
    // "Pickup for Helathpack type of <type> not assigned!") and places nothing.
    void GenerateMoneyOnPoint(engine::Vec3 position);
    void GenerateBulletsOnPoint(engine::Vec3 position, AmmoTypes bulletsType);
    // Random becomes Small, Medium or Large with equal chance.
    void GenerateHealthPackOnPoint(engine::Vec3 position, HealthPackType healthPackType);
    // Enters a placed pickup as the newest drop (once); at the cap the oldest
    // drop still lying goes back to its pool first.
    void RegisterPickup(PickUp& pickup);

    void remapReferences(const engine::CloneMap& map) override;

private:
    // Takes the template's copy from the pool at the position and enters it.
    void place(const PickUp& pickupTemplate, engine::Vec3 position);

    static engine::Ref<PickUpManager> instance;
};

}  // namespace Game
