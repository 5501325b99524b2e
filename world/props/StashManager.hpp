#pragma once
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// Hides and shows the city's static objects by sector: props, respawners,
// traffic lights and effect areas are switched off while their sector is
// inactive and on again when it becomes active. Respawners act when they are
// enabled, so the stash is what makes them respawn as the player moves.
//
// The sector of each object is worked out once, on the first frame, from its
// position; the lists are fixed from then on.
class StashManager : public engine::Behaviour {
public:
    // The stash of the scene; searched in the scene when none is remembered.
    static StashManager* Instance();

    // The scene object that holds the city (for the gathering tool).
    engine::Ref<engine::GameObject> RootCity;
    // The objects to manage, prepared by the gathering tool; released after start-up.
    std::vector<engine::Ref<engine::GameObject>> ObjectsToManage;
    // Sector index -> the objects in that sector.
    std::unordered_map<int, std::vector<engine::Ref<engine::GameObject>>> objectsMap;

    StashManager() = default;
    StashManager(const StashManager&) = default;

    void remapReferences(const engine::CloneMap& map) override;
    void onWake() override;
    // Sorts the objects into their sectors, switches each to its sector's
    // state and follows the sector events.
    void onStart() override;

    void SectorsToUnstash(std::span<const int> sectors) { ToggleSectorsObjects(sectors, true); }
    void SectorsToStash(std::span<const int> sectors) { ToggleSectorsObjects(sectors, false); }
    // Every object of each listed sector that has a list, on or off.
    void ToggleSectorsObjects(std::span<const int> sectors, bool toggle);

    // The gathering tool: the objects of every CityObject and pseudo-dynamic
    // prop under RootCity and of every respawner, traffic light and effect
    // area in the scene join ObjectsToManage (existing entries first, none twice).
    void UpdateObjects();

private:
    static inline engine::Ref<StashManager> instance;
};

}  // namespace Game
