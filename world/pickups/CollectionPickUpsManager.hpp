#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/EnumDescription.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace engine {
class GameObject;
}

namespace Game {

class ObjectRespawner;

// The keeper of the collections: sets of one-time items hidden in the city,
// each held by a respawner under one container of the game scene. One taken
// flag per respawner (in the container's order) is stored as the boolean
// array "Collections"; a changed number of respawners clears them all.
// Counts the items of each set and those taken, writes the progress line for
// each item taken, and reports a completed set to the game event hub.
class CollectionPickUpsManager : public engine::Behaviour {
public:
    enum class CollectionTypes { Vantrel = 0, Kestrane = 1, Pelvane = 2 };
    static constexpr CollectionTypes AllTypes[] = {CollectionTypes::Vantrel, CollectionTypes::Kestrane,
                                                   CollectionTypes::Pelvane};

    using RewardAction = std::function<void()>;
    // Runs its action when the set's taken count reaches `count`.
    struct Reward {
        CollectionTypes collectionType;
        int count = 0;
        RewardAction Action;
        Reward(CollectionTypes type, int count, RewardAction action)
            : collectionType(type), count(count), Action(std::move(action)) {}
    };

    // The remembered manager, else the first one found in the loaded scenes
    // (then remembered); nullptr when there is none.
    static CollectionPickUpsManager* Instance();

    // Clears the stored flags each time the manager wakes.
    bool restart = false;
    engine::Ref<engine::GameObject> collectionsContainer;
    // The respawners active under the container at wake-up, in hierarchy
    // order; an item's index here is its index in the stored flags.
    std::vector<engine::Ref<ObjectRespawner>> collectionRespauners;
    // One flag per collection respawner: its item was taken.
    std::vector<bool> collectinBools;
    std::map<const engine::GameObject*, engine::Ref<ObjectRespawner>> pickUpRespawnerDict;
    std::map<const ObjectRespawner*, engine::Ref<engine::GameObject>> respawnerPickUpDict;
    std::map<CollectionTypes, int> totalAmmount;
    std::map<CollectionTypes, int> countAmmount;
    engine::Event<> OnManagerInitAction;
    engine::Event<CollectionTypes> OnElementTakenEvent;
    bool initialized = false;
    std::vector<Reward> RewardList;

    CollectionPickUpsManager() = default;
    CollectionPickUpsManager(const CollectionPickUpsManager&) = default;

    void remapReferences(const engine::CloneMap& map) override;
    void onWake() override;

    // A collection respawner spawned its item; a null object is ignored.
    void OnPickupCreate(ObjectRespawner& respawner, engine::GameObject* pickupObject);
    // An item was taken; an object no collection respawner spawned is ignored.
    void ElementWasTaken(const engine::GameObject& elem);
    // Stores the flags as "Collections"; nothing while there are none.
    void SaveCollections();
    // Stores all-false flags, one per collection respawner.
    void ResetCollections();
    void LoadCollections();
    // Counts each set's items and taken items, and marks the taken respawners.
    void RefreshAmmount();
    void AddRevard();

private:
    // The manager's work at wake-up, once.
    void Initialize();

    static inline SceneInstance<CollectionPickUpsManager> instance{"CollectionPickUpsManager"};
};

constexpr auto DescribeEnum(CollectionPickUpsManager::CollectionTypes) {
    using C = CollectionPickUpsManager::CollectionTypes;
    return GlobalComponent::EnumDescription<C, 3>{
        "Game.CollectionPickUpsManager.CollectionTypes",
        false,
        {{{"Vantrel", C::Vantrel}, {"Kestrane", C::Kestrane}, {"Pelvane", C::Pelvane}}}};
}

}  // namespace Game
