#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A scene set-up tool, bound to editor buttons: fills a set of holder points
// with copies of a template (a holder's own respawner template wins), and
// clears them again.
class PrefabsSetuper : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Prefab;
    std::vector<engine::Ref<engine::Transform>> Holders;
    // Editor toggles; no operation reads them.
    bool SetUp = false;
    bool Clear = false;
    bool ClearAllCreated = false;
    bool TogleEnableDisableHolders = false;
    bool holdersEnabled = false;
    std::vector<engine::Ref<engine::GameObject>> lastCreated;

    // Forgets the last copies, then puts a copy at each holder (its place and
    // turn, as its child): the holder's respawner template when it has a
    // respawner, else Prefab; nothing for a holder without either.
    void SetMeUp();
    // Destroys at once the last copies that still exist, and forgets them.
    void DeleteLastCreated();
    // Forgets the last copies and destroys every child of every holder.
    void DeleteAllCreatedPrefabs();
    // Toggles holdersEnabled and shows or hides every holder with it.
    void ActivateHolder();

    void remapReferences(const engine::CloneMap& map) override;
};
