#pragma once
#include "economy/GameItem.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/OrderedMap.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace Game {

// The item registry of the game scene: every game item on an active object
// below the registry's own object, keyed by ID. The rest of the game finds
// items through it by ID.
class ItemsManager : public engine::Behaviour {
    ENGINE_TYPE(ItemsManager)

    using ItemMap = OrderedMap<int, engine::Ref<GameItem>>;

    // Enables the registry's log lines.
    bool ShowDebug = false;
    // Set by Init.
    bool inited = false;

    ItemsManager() = default;
    ItemsManager(const ItemsManager&) = default;

    // The registered instance, else the first registry of the loaded scenes
    // (kept); nullptr when there is none.
    static ItemsManager* Instance();

    // The registry, in the order the items were added.
    const ItemMap& Items() const { return items_; }

    // Registers the instance.
    void onWake() override;
    // Once per object: registers the instance and assembles the items.
    void Init();
    // Rebuilds the registry from the items on active objects of this object's
    // subtree (the object first, then its children depth-first) and runs
    // every item's Init, added or not.
    const ItemMap& AssembleGameitems();
    // Adds the item under its ID. An ID already taken is replaced by a run-time
    // one (GenerateID); true when the item was added, false when that clashes too.
    bool AddItem(GameItem& item);
    // Gives the item the instance identifier of its object, unique in this run
    // but not between runs, and returns it.
    int GenerateID(GameItem& item);
    // The item of the ID; nullptr when none is registered (or it is gone).
    GameItem* GetItem(int id) const;
    // Forgets every registered item (a developer tool; the items stay in the scene).
    void ClearItems() { items_.clear(); }

private:
    ItemMap items_;
    static inline SceneInstance<ItemsManager> instance{"ItemsManager"};
};

}  // namespace Game
