#pragma once
#include "world/props/ObjectRespawner.hpp"

namespace Game {

// A respawner whose held template other code swaps at run time (the garage
// holds the player's chosen vehicle this way).
class ControlableObjectRespawner : public ObjectRespawner {
public:
    ControlableObjectRespawner() = default;
    ControlableObjectRespawner(const ControlableObjectRespawner&) = default;

    // Takes the new template (nothing for an empty one) and its type (kept
    // for None); with instantReturn the held object goes back to its pool
    // first. No delay is left, and an active, enabled respawner spawns at once.
    void SetNewObject(engine::GameObject* newObject, RespawnedObjectType newObjectType, bool instantReturn);
    engine::GameObject* GetControlledObject() const { return controlledObject.get(); }
};

}  // namespace Game
