#pragma once
#include "engine/core/Ref.hpp"
#include "engine/event/CallbackList.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/GameEvent.hpp"

namespace Game::Events {

// Answers a GameEvent with the calls wired into Response. It is registered
// with its Event while it is enabled and active, and unregistered otherwise.
class GameEventListener : public engine::Behaviour {
    ENGINE_TYPE(GameEventListener)
    engine::Ref<GameEvent> Event;
    engine::CallbackList<> Response;

    // Invokes Response: its wired calls in order, then its run-time listeners.
    void OnEventRaised();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace Game::Events
