#pragma once
#include <cstddef>
#include <tuple>

#include "engine/event/EventChannel.hpp"
#include "engine/io/SettingsAsset.hpp"

namespace Game::Events {

class GameEventListener;

// A signal shared through an asset: scene objects that know only the asset
// raise it, and the GameEventListener components of every loaded scene that
// listen to it answer, the one registered last first.
class GameEvent : public engine::SettingsAsset {
public:
    // Calls every registered listener's OnEventRaised, newest registration
    // first. Changes made by the answers neither make the raise skip anyone
    // nor repeat anyone: a listener unregistered before its turn is not
    // called, one registered during the raise answers from the next raise. No
    // listeners, nothing happens.
    void Raise();
    // Appends the listener unless it is already registered; true when added.
    bool RegisterListener(GameEventListener& listener);
    // Removes the listener when registered; true when removed.
    bool UnregisterListener(GameEventListener& listener);

    bool IsRegistered(GameEventListener& listener) const;
    // Registered listeners whose components still exist.
    std::size_t ListenerCount() const { return eventListeners.count(); }

    // An asset file has no fields: the listener list starts empty.
    static constexpr auto fields() { return std::tuple{}; }

private:
    engine::EventChannel<> eventListeners;
};

}  // namespace Game::Events
