#pragma once
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace engine {
class Component;
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace Game {

class ILocationExterior;
class ILocationInfo;
class ILocationInterior;
class MapOfInterestPoints;

// The interiors of the city's buildings: a separate scene loaded on top of
// the city while the player is inside. Walking in fades the screen to black,
// stops traffic spawning, loads the interior, puts the player at its entry
// point, shows the indoor controls and fades in; walking out reverses it and
// puts the player at the building's exit point.
class LocationsManager : public engine::Behaviour {
    ENGINE_TYPE(LocationsManager)

public:
    // The fade's full-screen image and the waiting indicator shown while it is nearly black.
    engine::Ref<engine::Image> blackScreen;
    engine::Ref<engine::GameObject> spinner;
    // The game screen and its main HUD part.
    engine::Ref<engine::GameObject> uiGame;
    engine::Ref<engine::GameObject> uiMain;
    // Seconds of each fade.
    float timeForDimming = 0.5f;
    // The location being entered or occupied: its settings asset, and the
    // components that are its outside and inside.
    ILocationInfo* lastLocationInfo = nullptr;
    engine::Ref<engine::Component> lastLocationExterior;
    engine::Ref<engine::Component> lastLocationInterior;
    // The name of the loaded interior scene; empty when none.
    std::string currentLocationScene;
    bool playerIsInLocation = false;
    bool dimmingProcess = false;

    LocationsManager() = default;
    LocationsManager(const LocationsManager&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The manager registered when it woke (the first wins); nullptr when none.
    static LocationsManager* Instance() { return instance.get(); }
    bool PlayerIsInlocation() const { return playerIsInLocation; }

    // The player walked into a building's entrance; ignored while inside or
    // while a passage runs.
    void PlayerTryEnterLocation(ILocationExterior& exterior, ILocationInfo& info);
    // The player walked into the interior's exit; ignored unless inside.
    void PlayerTryExitLocation();
    // The interior registers itself when its scene has loaded.
    void LocationWasLoad(ILocationInterior& interior);
    // The walk graph of the current location; nullptr when none.
    MapOfInterestPoints* GetCurrentLocationMap();

    // The player died: when inside, traffic spawns again, the interior scene
    // is unloaded and forgotten, the main HUD is shown and the character
    // controls come back. No fade.
    void PlayerDieEvent();

    void onWake() override;

private:
    engine::Routine DimmingScreen();
    engine::Routine UndimmingScreen();
    engine::Routine Enter();
    engine::Routine Exit();
    // Puts the player at the point; false when there is no player to move.
    bool Teleport(const engine::Transform& point);
    // A teleport that waits a frame at a time until the player can be moved
    // (logging the first refusal), so a passage never ends on a black screen.
    engine::Routine TeleportWhenPossible(engine::Ref<engine::Transform> point);
    void SetScreenAlpha(float alpha);
    void ForgetLocation();

    bool passage = false;
    static inline SceneInstance<LocationsManager> instance{"LocationsManager"};
};

}  // namespace Game
