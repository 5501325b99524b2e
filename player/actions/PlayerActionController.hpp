#pragma once
#include <cstddef>
#include <map>
#include <span>
#include <vector>

#include "engine/scene/Behaviour.hpp"
#include "player/actions/PlayerActionTrigger.hpp"

namespace Game {

// A hero body's event-to-action mechanism: the vehicle side pulls a named
// trigger at four moments of entering and leaving a vehicle, and the actions
// listed on the body for that trigger run with the vehicle.
class PlayerActionController : public engine::Behaviour {
    ENGINE_TYPE(PlayerActionController)

    // Scene data; each trigger type is expected once.
    std::vector<PlayerActionTrigger> triggers;
    // The first trigger of each type, as an index into `triggers`.
    std::map<PlayerActionTriggerTypes, std::size_t> triggersMap;

    PlayerActionController() = default;
    PlayerActionController(const PlayerActionController&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Init with the body's context component (none when the body has none).
    void onWake() override;
    // The first trigger of each type is mapped; every trigger builds its
    // actions with the context; then the actions of a later trigger of a
    // mapped type are appended to the first one's (with a warning: a body
    // should list each type once).
    void Init(IPlayerContext* context);
    // Runs the actions mapped to the type with the objects; an unmapped type does nothing.
    void PullActionTrigger(PlayerActionTriggerTypes trigger, std::span<engine::Object* const> theObjects);
};

}  // namespace Game
