#include "world/pickups/PickUpManager.hpp"

#include <algorithm>
#include <string>

#include "economy/GameItem.hpp"
#include "engine/core/Error.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "world/pickups/BodyArmorPickUp.hpp"
#include "world/pickups/BulletsPickup.hpp"
#include "world/pickups/CollectionPickup.hpp"
#include "world/pickups/EnergyPickup.hpp"
#include "world/pickups/HealthPickup.hpp"
#include "world/pickups/MoneyPickup.hpp"
#include "world/pickups/QuestPickUp.hpp"
#include "world/pickups/WeaponPickup.hpp"
#include "world/sound/PointSoundManager.hpp"

namespace Game {

engine::Ref<PickUpManager> PickUpManager::instance;

PickUpManager& PickUpManager::Instance() {
    if (PickUpManager* live = instance.get()) return *live;
    engine::World& world = engine::Engine::current().world();
    engine::Scene* scene = world.activeScene();
    engine::GameObject& holder =
        scene ? scene->createObject("PickUpManager") : world.persistentScene().createObject("PickUpManager");
    PickUpManager& bare = holder.addComponent<PickUpManager>();
    instance = engine::Ref<PickUpManager>(&bare);
    return bare;
}

bool PickUpManager::Exists() { return instance.alive(); }

void PickUpManager::remapReferences(const engine::CloneMap& map) {
    for (auto& prefab : Pickups) prefab = map.map(prefab);
    HealthKitGameItem = map.map(HealthKitGameItem);
    BodyArmorGameItem = map.map(BodyArmorGameItem);
}

namespace {

template <class Kind>
void Enter(std::vector<PickUpManager::Entry<Kind>>& table, engine::GameObject& prefab) {
    if (Kind* kind = prefab.get<Kind>()) table.push_back({engine::Ref<Kind>(kind), engine::Ref<engine::GameObject>(&prefab)});
}

}  // namespace

void PickUpManager::onWake() {
    instance = engine::Ref<PickUpManager>(this);
    for (const auto& ref : Pickups) {
        engine::GameObject* prefab = ref.get();
        if (!prefab) continue;
        if (prefab->get<BulletsPickup>()) {
            Enter(bulletsPickupPrefabs, *prefab);
        } else if (prefab->get<HealthPickup>()) {
            Enter(healthPackPrefabs, *prefab);
        } else {
            Enter(moneyPickupPrefabs, *prefab);
            Enter(energyPackPrefabs, *prefab);
            Enter(weaponPackPrefabs, *prefab);
            Enter(CollectionPackPrefabs, *prefab);
            Enter(BodyArmorPackPrefabs, *prefab);
        }
    }
}

void PickUpManager::Forget(std::vector<PickupUse>& list, const PickUp& pickup) {
    std::erase_if(list, [&](const PickupUse& e) { return !e.pickup.alive() || e.pickup.get() == &pickup; });
}

void PickUpManager::RegisterPickup(PickUp& pickup) {
    // A re-drop of a listed object is listed once, as the newest.
    Forget(dropedPickup, pickup);
    if (static_cast<int>(dropedPickup.size()) >= MaxPlacedPickups) {
        const PickupUse oldest = dropedPickup.front();
        dropedPickup.erase(dropedPickup.begin());
        // Retired entries keep their place; the object goes back only while
        // it still lies out as that drop.
        PickUp* old = oldest.pickup.get();
        if (old && old->UseCount() == oldest.use && old->gameObject().activeInHierarchy()) {
            if (GlobalComponent::PoolManager* pools = GlobalComponent::PoolManager::InstanceOrNull())
                pools->ReturnToPool(engine::Ref<engine::GameObject>(&old->gameObject()));
            Forget(takedPickup, *old);
            takedPickup.push_back(oldest);
        }
    }
    dropedPickup.push_back({engine::Ref<PickUp>(&pickup), pickup.UseCount()});
    Forget(takedPickup, pickup);
}

void PickUpManager::OnTakedPickup(PickUp& pickup) {
    std::shared_ptr<engine::AudioClip> clip;
    if (dynamic_cast<MoneyPickup*>(&pickup)) clip = MoneyPickupSound;
    else if (dynamic_cast<BulletsPickup*>(&pickup)) clip = BulletsPickupSound;
    else if (dynamic_cast<HealthPickup*>(&pickup)) clip = HealthPackPickupSound;
    else if (dynamic_cast<QuestPickUp*>(&pickup)) clip = QuestItemPickupSound;
    else if (dynamic_cast<CollectionPickup*>(&pickup)) clip = CollectionItemPickupSound;
    if (clip)
        if (PointSoundManager* sounds = PointSoundManager::Instance())
            sounds->PlayCustomClipAtPoint(pickup.transform().position(), clip);
    Forget(takedPickup, pickup);
    takedPickup.push_back({engine::Ref<PickUp>(&pickup), pickup.UseCount()});
    Forget(dropedPickup, pickup);
}

bool PickUpManager::PickupWasTaked(const PickUp& pickup) const {
    return std::any_of(takedPickup.begin(), takedPickup.end(), [&](const PickupUse& e) {
        return e.pickup.get() == &pickup && e.use == pickup.UseCount();
    });
}

void PickUpManager::PlaceOnPoint(const engine::GameObject& prefab, engine::Vec3 position) {
    engine::GameObject& copy =
        GlobalComponent::PoolManager::Instance().GetFromPool(prefab, position, engine::Quat::identity());
    if (PickUp* pickup = copy.get<PickUp>()) RegisterPickup(*pickup);
}

void PickUpManager::GenerateMoneyOnPoint(engine::Vec3 position) {
    if (moneyPickupPrefabs.empty() || !moneyPickupPrefabs.front().prefab.alive())
        throw engine::Error("Pickup Money not assigned!");
    PlaceOnPoint(*moneyPickupPrefabs.front().prefab.get(), position);
}

void PickUpManager::GenerateBulletsOnPoint(engine::Vec3 position, AmmoTypes bulletsType) {
    for (const auto& entry : bulletsPickupPrefabs)
        if (entry.kind.alive() && entry.kind->BulletType == bulletsType) {
            PlaceOnPoint(*entry.prefab.get(), position);
            return;
        }
    throw engine::Error("Pickup bullets for weapon " + std::string(AmmoTypeName(bulletsType)) +
                        " not assigned!");
}

void PickUpManager::GenerateEnergyOnPoint(engine::Vec3 position) {
    if (energyPackPrefabs.empty() || !energyPackPrefabs.back().prefab.alive())
        throw engine::Error("Energy prefab not assigned!");
    PlaceOnPoint(*energyPackPrefabs.back().prefab.get(), position);
}

void PickUpManager::GenerateHealthPackOnPoint(engine::Vec3 position, HealthPackType healthPackType) {
    HealthPackType size = healthPackType;
    if (size == HealthPackType::Random) size = static_cast<HealthPackType>(engine::Random::global().range(0, 3));
    for (const auto& entry : healthPackPrefabs)
        if (entry.kind.alive() && entry.kind->HealthPackType == size) {
            PlaceOnPoint(*entry.prefab.get(), position);
            return;
        }
    throw engine::Error("Pickup for Helathpack type of " + std::string(GlobalComponent::EnumName(healthPackType)) +
                        " not assigned!");
}

void PickUpManager::GenerateBodyArmorOnPoint(engine::Vec3 position) {
    if (BodyArmorPackPrefabs.empty() || !BodyArmorPackPrefabs.front().prefab.alive())
        throw engine::Error("Pickup BodyArmor not assigned!");
    PlaceOnPoint(*BodyArmorPackPrefabs.front().prefab.get(), position);
}

}  // namespace Game
