#include "world/pickups/CollectionPickUpsManager.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "foundation/app/GameManager.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "quests/GameEventManager.hpp"
#include "quests/IEvent.hpp"
#include "ui/log/InGameLogManager.hpp"
#include "world/pickups/CollectionPickup.hpp"
#include "world/props/ObjectRespawner.hpp"

namespace Game {

namespace {

constexpr const char* kStoreKey = "Collections";

// The collection item the respawner's template carries, if any.
const CollectionPickup* ItemOf(const ObjectRespawner* respawner) {
    const engine::GameObject* prefab = respawner ? respawner->ObjectPrefab.get() : nullptr;
    return prefab ? prefab->get<CollectionPickup>() : nullptr;
}

void ReportCompleted(const char* setName) {
    if (GameEventManager* hub = GameEventManager::Instance(); hub && hub->Event)
        hub->Event->PickUpCollectionEvent(setName);
}

}  // namespace

CollectionPickUpsManager* CollectionPickUpsManager::Instance() { return instance.getOrFind(); }

void CollectionPickUpsManager::remapReferences(const engine::CloneMap& map) {
    collectionsContainer = map.map(collectionsContainer);
}

void CollectionPickUpsManager::onWake() {
    if (!instance.alive()) instance.set(*this);
    Initialize();
}

void CollectionPickUpsManager::Initialize() {
    if (initialized) return;
    initialized = true;

    collectionRespauners.clear();
    if (const engine::GameObject* container = collectionsContainer.get())
        for (ObjectRespawner* respawner : container->getAllInChildren<ObjectRespawner>())
            collectionRespauners.emplace_back(respawner);

    if (restart) ResetCollections();
    collectinBools.assign(collectionRespauners.size(), false);
    LoadCollections();

    for (std::size_t i = 0; i < collectionRespauners.size(); ++i) {
        ObjectRespawner* respawner = collectionRespauners[i].get();
        if (!respawner) continue;
        respawner->SetCollectionRespawner();
        respawner->SetIsTaken(collectinBools[i]);
        // A respawner enabled before the manager woke holds its item already.
        if (engine::GameObject* held = respawner->controlledObject.get()) OnPickupCreate(*respawner, held);
        // An item spawned before the flags were known goes back when its flag
        // says it was taken in an earlier session.
        if (!collectinBools[i]) continue;
        auto spawned = respawnerPickUpDict.find(respawner);
        if (spawned == respawnerPickUpDict.end() || !spawned->second.alive()) continue;
        if (GlobalComponent::PoolManager* pools = GlobalComponent::PoolManager::InstanceOrNull())
            pools->ReturnToPool(engine::Ref<engine::GameObject>(spawned->second));
    }

    RefreshAmmount();
    AddRevard();
    OnManagerInitAction.raise();
}

void CollectionPickUpsManager::LoadCollections() {
    // No respawner, no flags: an empty stored array reads back as no array.
    if (collectinBools.empty()) return;
    std::optional<std::vector<bool>> stored = BaseProfile::ResolveArray<bool>(kStoreKey);
    if (stored && stored->size() != collectinBools.size()) {
        ResetCollections();
        stored = BaseProfile::ResolveArray<bool>(kStoreKey);
    }
    if (!stored) {
        BaseProfile::StoreArray(collectinBools, kStoreKey);
        stored = BaseProfile::ResolveArray<bool>(kStoreKey);
    }
    if (stored && stored->size() == collectinBools.size()) collectinBools = *stored;
}

void CollectionPickUpsManager::SaveCollections() {
    if (collectinBools.empty()) return;
    BaseProfile::StoreArray(collectinBools, kStoreKey);
}

void CollectionPickUpsManager::ResetCollections() {
    if (collectionRespauners.empty()) return;
    BaseProfile::StoreArray(std::vector<bool>(collectionRespauners.size(), false), kStoreKey);
}

void CollectionPickUpsManager::RefreshAmmount() {
    for (CollectionTypes type : AllTypes) {
        int total = 0;
        int taken = 0;
        for (std::size_t i = 0; i < collectionRespauners.size(); ++i) {
            ObjectRespawner* respawner = collectionRespauners[i].get();
            const bool flag = i < collectinBools.size() && collectinBools[i];
            if (respawner && flag) respawner->SetIsTaken(true);
            const CollectionPickup* item = ItemOf(respawner);
            if (!item || item->CollectionType != type) continue;
            ++total;
            if (flag) ++taken;
        }
        totalAmmount[type] = total;
        countAmmount[type] = taken;
    }
}

void CollectionPickUpsManager::AddRevard() {
    RewardList.emplace_back(CollectionTypes::Pelvane, totalAmmount[CollectionTypes::Pelvane],
                            [] { ReportCompleted("Pelvane"); });
    RewardList.emplace_back(CollectionTypes::Vantrel, totalAmmount[CollectionTypes::Vantrel], [] {
        if (Managers::GameManager::ShowDebugs) engine::log::info("You Have Collected All Vantrel.");
        ReportCompleted("Vantrel");
    });
    RewardList.emplace_back(CollectionTypes::Kestrane, totalAmmount[CollectionTypes::Kestrane],
                            [] { ReportCompleted("Kestrane"); });
}

void CollectionPickUpsManager::OnPickupCreate(ObjectRespawner& respawner, engine::GameObject* pickupObject) {
    if (!pickupObject) return;
    pickUpRespawnerDict[pickupObject] = engine::Ref<ObjectRespawner>(&respawner);
    respawnerPickUpDict[&respawner] = engine::Ref<engine::GameObject>(pickupObject);
}

void CollectionPickUpsManager::ElementWasTaken(const engine::GameObject& elem) {
    auto found = pickUpRespawnerDict.find(&elem);
    if (found == pickUpRespawnerDict.end() || !found->second.alive()) return;
    const ObjectRespawner* respawner = found->second.get();
    std::size_t index = 0;
    while (index < collectionRespauners.size() && collectionRespauners[index].get() != respawner) ++index;
    if (index >= collectionRespauners.size() || index >= collectinBools.size()) return;
    collectinBools[index] = true;
    RefreshAmmount();

    const CollectionPickup* item = ItemOf(respawner);
    if (!item) return;
    const CollectionTypes type = item->CollectionType;
    const std::string name =
        item->m_ShowedName.empty() ? std::string(GlobalComponent::EnumName(type)) : item->m_ShowedName;
    if (InGameLogManager::InstanceExist())
        InGameLogManager::Instance().RegisterNewMessage(
            MessageType::Collect, "You have collected " + std::to_string(countAmmount[type]) + " / " +
                                      std::to_string(totalAmmount[type]) + " of " + name);
    OnElementTakenEvent.raise(type);
    for (const Reward& reward : RewardList)
        if (reward.collectionType == type && countAmmount[type] == reward.count && reward.Action) reward.Action();
}

}  // namespace Game
