#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/EnumDescription.hpp"
#include "weapons/AmmoTypes.hpp"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace Game {

class GameItem;
class PickUp;
class MoneyPickup;
class BulletsPickup;
class HealthPickup;
class EnergyPickup;
class WeaponPickup;
class CollectionPickup;
class BodyArmorPickUp;

// The scene-wide keeper of pickups: the templates of every kind sorted into
// tables, the placing of dropped pickups (the loot of dying NPCs), the cap of
// MaxPlacedPickups dropped pickups in the world, the record of taken pickups
// that respawners ask, and the pickup sounds.
//
// A pooled object serves many uses; each entry of the dropped list and of the
// taken record remembers the use (PickUp::UseCount) it was made for, so the
// cap never takes back an object that now serves a respawner or a newer drop,
// and a pickup re-used by a respawner does not read as taken from its old use.
class PickUpManager : public engine::Behaviour {
public:
    enum class PickupType { Money = 0, Bullets = 1, HealthPack = 2, QuestItem = 3, EnegryPack = 4, Weapon = 5, Collection = 6 };
    enum class HealthPackType { Random = -1, Small = 0, Medium = 1, Large = 2 };

    // The most dropped pickups kept in the world.
    static constexpr int MaxPlacedPickups = 20;
    static inline int MinMoney = 80;
    static inline int MaxMoney = 120;

    // The templates of all kinds.
    std::vector<engine::Ref<engine::GameObject>> Pickups;

    std::shared_ptr<engine::AudioClip> MoneyPickupSound;
    std::shared_ptr<engine::AudioClip> BulletsPickupSound;
    std::shared_ptr<engine::AudioClip> HealthPackPickupSound;
    std::shared_ptr<engine::AudioClip> QuestItemPickupSound;
    std::shared_ptr<engine::AudioClip> WeaponItemPickupSound;
    std::shared_ptr<engine::AudioClip> CollectionItemPickupSound;

    engine::Ref<GameItem> HealthKitGameItem;
    engine::Ref<GameItem> BodyArmorGameItem;

    // One table per kind: the template's kind component and the template, in
    // the order of Pickups.
    template <class Kind>
    struct Entry {
        engine::Ref<Kind> kind;
        engine::Ref<engine::GameObject> prefab;
    };
    std::vector<Entry<MoneyPickup>> moneyPickupPrefabs;
    std::vector<Entry<BulletsPickup>> bulletsPickupPrefabs;
    std::vector<Entry<HealthPickup>> healthPackPrefabs;
    std::vector<Entry<EnergyPickup>> energyPackPrefabs;
    std::vector<Entry<WeaponPickup>> weaponPackPrefabs;
    std::vector<Entry<CollectionPickup>> CollectionPackPrefabs;
    std::vector<Entry<BodyArmorPickUp>> BodyArmorPackPrefabs;

    // A pickup in one of its uses.
    struct PickupUse {
        engine::Ref<PickUp> pickup;
        int use = 0;
    };
    // The placed (dropped) pickups, oldest first.
    std::vector<PickupUse> dropedPickup;
    // The pickups taken or capped out, in the use they were taken in.
    std::vector<PickupUse> takedPickup;

    PickUpManager() = default;
    PickUpManager(const PickUpManager&) = default;

    // The manager registered when its object woke (a later one replaces an
    // earlier one); when none has woken, reading it makes a bare manager with
    // no templates in the active scene.
    static PickUpManager& Instance();
    // Whether a manager is registered, without making one.
    static bool Exists();

    void remapReferences(const engine::CloneMap& map) override;
    // Registers itself and sorts the templates into the tables.
    void onWake() override;

    // Enters a placed pickup into the dropped list; at the cap the oldest
    // entry goes first (its object back to the pool while it still serves
    // that drop).
    void RegisterPickup(PickUp& pickup);
    // A pickup was taken: its sound, recorded as taken, off the dropped list.
    void OnTakedPickup(PickUp& pickup);
    // Whether the pickup was taken (or capped out) in its current use.
    bool PickupWasTaked(const PickUp& pickup) const;

    // Each places one pickup of its kind at the position; a missing template
    // raises engine::Error with the kind's message and places nothing.
    void GenerateMoneyOnPoint(engine::Vec3 position);
    void GenerateBulletsOnPoint(engine::Vec3 position, AmmoTypes bulletsType);
    void GenerateEnergyOnPoint(engine::Vec3 position);
    void GenerateHealthPackOnPoint(engine::Vec3 position, HealthPackType healthPackType);
    void GenerateBodyArmorOnPoint(engine::Vec3 position);

private:
    void PlaceOnPoint(const engine::GameObject& prefab, engine::Vec3 position);
    static void Forget(std::vector<PickupUse>& list, const PickUp& pickup);

    static engine::Ref<PickUpManager> instance;
};

constexpr auto DescribeEnum(PickUpManager::HealthPackType) {
    using H = PickUpManager::HealthPackType;
    return GlobalComponent::EnumDescription<H, 4>{"Game.PickUpManager.HealthPackType",
                                 false,
                                 {{{"Random", H::Random}, {"Small", H::Small}, {"Medium", H::Medium}, {"Large", H::Large}}}};
}

}  // namespace Game
