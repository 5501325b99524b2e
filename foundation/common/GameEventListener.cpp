/*
 * Exposes OnEventRaised by name and ties registration with the event to the component being
 * enabled.
 */
#include "foundation/common/GameEventListener.hpp"

#include "engine/core/Log.hpp"

ENGINE_REGISTER_TYPE(Game::Events::GameEventListener, "Game.Events.GameEventListener", engine::Behaviour) {
    t.method("OnEventRaised", &Game::Events::GameEventListener::OnEventRaised);
}

namespace Game::Events {

void GameEventListener::OnEventRaised() { Response.invoke(); }

void GameEventListener::onEnable() {
    if (GameEvent* event = Event.get()) event->RegisterListener(*this);
    else engine::log::error("GameEventListener: no Event is set, so it answers nothing", this);
}

void GameEventListener::onDisable() {
    // Removal goes to whichever Event is set now, so the reference has to stay the same between
    // enabling and disabling.
    if (GameEvent* event = Event.get()) event->UnregisterListener(*this);
}

}  // namespace Game::Events
