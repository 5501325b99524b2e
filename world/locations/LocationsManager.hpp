#pragma once
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// The interiors of the city's buildings: a separate scene loaded on top of
// the city while the player is inside.
//
// Here: the instance, which interior scene is loaded and whether the player
// is inside, and the player's death inside, which leaves the interior at
// once. The fades, the enter and exit routines and the interiors' own
// pieces are still to come.
class LocationsManager : public engine::Behaviour {
    ENGINE_TYPE(LocationsManager)

public:
    // The game screen and its main HUD part.
    engine::Ref<engine::GameObject> uiGame;
    engine::Ref<engine::GameObject> uiMain;
    // The name of the loaded interior scene; empty when none.
    std::string currentLocationScene;
    bool playerIsInLocation = false;

    LocationsManager() = default;
    LocationsManager(const LocationsManager&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The manager registered when it woke (the first wins); nullptr when none.
    static LocationsManager* Instance() { return instance.get(); }
    bool PlayerIsInlocation() const { return playerIsInLocation; }

    // The player died: when inside, traffic spawns again, the interior scene
    // is unloaded and forgotten, the main HUD is shown and the character
    // controls come back. No fade.
    void PlayerDieEvent();

    void onWake() override;

private:
    static inline SceneInstance<LocationsManager> instance{"LocationsManager"};
};

}  // namespace Game
