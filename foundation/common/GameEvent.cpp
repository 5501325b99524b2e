/*
 * Passes raises and registrations to one event channel, whose entries are identified by a listener
 * together with OnEventRaised, so adding, removing and looking up must name the same method.
 */
#include "foundation/common/GameEvent.hpp"

#include "foundation/common/GameEventListener.hpp"

namespace Game::Events {

void GameEvent::Raise() { eventListeners.raise(); }

bool GameEvent::RegisterListener(GameEventListener& listener) {
    // A repeated registration leaves the existing entry and its place in the order untouched.
    if (IsRegistered(listener)) return false;
    eventListeners.add(listener, &GameEventListener::OnEventRaised);
    return true;
}

bool GameEvent::UnregisterListener(GameEventListener& listener) {
    return eventListeners.remove(listener, &GameEventListener::OnEventRaised);
}

bool GameEvent::IsRegistered(GameEventListener& listener) const {
    return eventListeners.contains(listener, &GameEventListener::OnEventRaised);
}

}  // namespace Game::Events
