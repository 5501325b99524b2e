#pragma once
#include <vector>

#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace Game {

// The keeper of the collections: sets of one-time items hidden in the city,
// whose taken flags are stored as the boolean array "Collections".
//
// Here: the instance, the flags and their store. Finding the collection
// respawners, loading the flags, counting the sets, the taken items' log
// lines and events, and the set rewards are still to come.
class CollectionPickUpsManager : public engine::Behaviour {
public:
    enum class CollectionTypes { Vantrel = 0, Kestrane = 1, Pelvane = 2 };

    // The remembered manager, else the first one found in the loaded scenes
    // (then remembered); nullptr when there is none.
    static CollectionPickUpsManager* Instance();

    // One flag per collection respawner: its item was taken.
    std::vector<bool> collectinBools;

    // Stores the flags as "Collections"; nothing while there are none.
    void SaveCollections();

    void onWake() override;

private:
    static inline SceneInstance<CollectionPickUpsManager> instance{"CollectionPickUpsManager"};
};

}  // namespace Game
