/*
 * Places money, rounds and health packs in the world and limits how many drops lie there. On
 * waking, the manager sorts its templates into one table per kind. Each Generate method picks a
 * template from its table or throws, then hands it to place, which takes a copy from the pool and
 * enters it through RegisterPickup. That list runs from oldest to newest, and its front is what
 * gives way at the cap. The tables are filled only in onWake, so Pickups has to be set before
 * then.
 */
#include "world/pickups/PickUpManager.hpp"

#include <algorithm>
#include <string>

#include "economy/GameItem.hpp"
#include "engine/core/Error.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "world/pickups/BulletsPickup.hpp"
#include "world/pickups/HealthPickup.hpp"
#include "world/pickups/MoneyPickup.hpp"

namespace Game {

engine::Ref<PickUpManager> PickUpManager::instance;

PickUpManager& PickUpManager::Instance() {
    if (PickUpManager* live = instance.get()) return *live;
    engine::World& world = engine::Engine::current().world();
    engine::Scene* scene = world.activeScene();
    // With no active scene the holder is made in the persistent scene.
    engine::GameObject& holder =
        scene ? scene->createObject("PickUpManager") : world.persistentScene().createObject("PickUpManager");
    PickUpManager& bare = holder.addComponent<PickUpManager>();
    instance = engine::Ref<PickUpManager>(&bare);
    return bare;
}

// For callers that must not create a manager by asking, as Instance would.
bool PickUpManager::Exists() { return instance.alive(); }

namespace {

const char* HealthPackTypeName(PickUpManager::HealthPackType type) {
    switch (type) {
        case PickUpManager::HealthPackType::Random: return "Random";
        case PickUpManager::HealthPackType::Small: return "Small";
        case PickUpManager::HealthPackType::Medium: return "Medium";
        case PickUpManager::HealthPackType::Large: return "Large";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Random";
}

}  // namespace

void PickUpManager::onWake() {
    instance = engine::Ref<PickUpManager>(this);
    // Emptied first, so that waking again does not list a template twice.
    moneyPickupPrefabs.clear();
    bulletsPickupPrefabs.clear();
    healthPackPrefabs.clear();
    for (const engine::Ref<engine::GameObject>& templ : Pickups) {
        engine::GameObject* o = templ.get();
        if (!o) continue;
        // The first match wins, so a template is listed under one kind at most. Empty references
        // and objects of other kinds are passed over.
        if (BulletsPickup* bullets = o->get<BulletsPickup>()) {
            bulletsPickupPrefabs.emplace_back(bullets);
        } else if (HealthPickup* health = o->get<HealthPickup>()) {
            healthPackPrefabs.emplace_back(health);
        } else if (MoneyPickup* money = o->get<MoneyPickup>()) {
            moneyPickupPrefabs.emplace_back(money);
        }
    }
}

// The tables per kind need no mapping here, since onWake rebuilds them from Pickups.
void PickUpManager::remapReferences(const engine::CloneMap& map) {
    HealthKitGameItem = map.map(HealthKitGameItem);
    BodyArmorGameItem = map.map(BodyArmorGameItem);
    for (auto& templ : Pickups) templ = map.map(templ);
}

void PickUpManager::GenerateMoneyOnPoint(engine::Vec3 position) {
    // The first money template serves for every drop; the amount is drawn when the pickup is
    // taken.
    const MoneyPickup* templ = moneyPickupPrefabs.empty() ? nullptr : moneyPickupPrefabs.front().get();
    if (!templ) throw engine::Error("Pickup Money not assigned!");
    place(*templ, position);
}

void PickUpManager::GenerateBulletsOnPoint(engine::Vec3 position, AmmoTypes bulletsType) {
    for (const engine::Ref<BulletsPickup>& templ : bulletsPickupPrefabs) {
        if (const BulletsPickup* bullets = templ.get(); bullets && bullets->BulletType == bulletsType) {
            place(*bullets, position);
            return;
        }
    }
    throw engine::Error("Pickup bullets for weapon " + std::string(AmmoTypeName(bulletsType)) + " not assigned!");
}

void PickUpManager::GenerateHealthPackOnPoint(engine::Vec3 position, HealthPackType healthPackType) {
    HealthPackType size = healthPackType;
    // The upper bound is exclusive: the draw gives 0, 1 or 2, which are the values of Small,
    // Medium and Large. A draw of 1 asks for a Medium pack. Random itself is -1 and cannot come
    // up, so the search below has a real size to match.
    if (size == HealthPackType::Random) size = static_cast<HealthPackType>(engine::Random::global().range(0, 3));
    for (const engine::Ref<HealthPickup>& templ : healthPackPrefabs) {
        if (const HealthPickup* pack = templ.get(); pack && pack->HealthPackType == size) {
            place(*pack, position);
            return;
        }
    }
    // Names the size that was asked for, not the one drawn: a Random request that draws a size
    // without a template reports "Random".
    throw engine::Error("Pickup for Helathpack type of " + std::string(HealthPackTypeName(healthPackType)) +
                        " not assigned!");
}

void PickUpManager::place(const PickUp& pickupTemplate, engine::Vec3 position) {
    engine::GameObject& placed = GlobalComponent::PoolManager::Instance().GetFromPool(
        pickupTemplate.gameObject(), position, engine::Quat::identity());
    placed.transform().setEulerAngles(engine::Vec3::zero());
    if (PickUp* pickup = placed.get<PickUp>()) RegisterPickup(*pickup);
}

// The pickup's old entry is removed before the cap is checked, so dropping a listed pickup again
// pushes nothing out: 20 entries become 19, and the push makes 20.
void PickUpManager::RegisterPickup(PickUp& pickup) {
    const engine::Ref<PickUp> entry(&pickup);
    // A pooled pickup dropped again is listed once, as the newest.
    std::erase(dropedPickup, entry);
    // Destroyed pickups must not count towards the cap, and the front entry is dereferenced below,
    // so it has to be alive.
    std::erase_if(dropedPickup, [](const engine::Ref<PickUp>& p) { return !p.alive(); });
    if (static_cast<int>(dropedPickup.size()) >= MaxPlacedPickups) {
        // The oldest drop goes back to its pool, unless it is back there
        // already: then it is only forgotten.
        const engine::Ref<PickUp> oldest = dropedPickup.front();
        // The reference was copied out because this erase destroys its slot. At the cap of 20, the
        // list drops to 19 and the new entry fills it again.
        dropedPickup.erase(dropedPickup.begin());
        if (oldest->gameObject().activeSelf()) GlobalComponent::PoolManager::Instance().ReturnToPool(*oldest.get());
    }
    dropedPickup.push_back(entry);
}

}  // namespace Game
