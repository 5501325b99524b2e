/*
 * Holds the configuration parsed from the remote text, reaching the service only through two
 * plugged-in function pointers. The source must be set before a holder wakes, because onWake
 * subscribes once and nothing here subscribes later. Each completed fetch then runs the handler,
 * which assigns the new value only after a successful parse.
 */
#include "foundation/app/GameManagerCustom.hpp"

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/World.hpp"
#include "foundation/profile/JsonTool.hpp"

ENGINE_REGISTER_TYPE(Game::GameManagerCustom, "Game.GameManagerCustom", engine::Behaviour) {}

namespace Game {
namespace {

// A parse error may quote what it read (an unterminated string, the whole
// rest of the text), so the reason is cut before it reaches the log.
constexpr std::size_t kMaxReasonLength = 160;

// The cut leaves room for the dots: 157 characters plus 3 make exactly 160.
std::string shortened(std::string_view reason) {
    if (reason.size() <= kMaxReasonLength) return std::string(reason);
    return std::string(reason.substr(0, kMaxReasonLength - 3)) + "...";
}

}  // namespace

GameManagerCustom* GameManagerCustom::Ins() { return instance.get(); }

void GameManagerCustom::onWake() {
    engine::World& world = engine::Engine::current().world();
    // Tests for a live holder, so after the recorded one is destroyed the next to wake can take
    // its place.
    if (!instance.alive()) {
        instance.set(*this);
        world.markPersistent(gameObject());
    } else {
        world.destroy(gameObject());
    }
    if (_source.onFetchComplete) _source.onFetchComplete().add(*this, &GameManagerCustom::HandleFetchComplete);
}

void GameManagerCustom::onDestroy() {
    // Removes from the event the source returns now, so the source has to be the one that was set
    // during onWake.
    if (_source.onFetchComplete) _source.onFetchComplete().remove(*this, &GameManagerCustom::HandleFetchComplete);
}

void GameManagerCustom::HandleFetchComplete() {
    // An unset function and a service that is absent both end up as nullptr and share the error
    // below.
    const std::string* text = _source.customConfig ? _source.customConfig() : nullptr;
    if (!text) {
        engine::log::error(
            "GameManagerCustom: a fetch completed but there is no remote-configuration service; "
            "the custom configuration is unchanged",
            this);
        return;
    }
    try {
        // The whole value is replaced, not merged: after {"temp":1}, a fetch that brings {} puts
        // temp back to its default 0.
        if (auto config = KX_Library::Common::JsonTool::DeserializeObject<CustomConfig>(*text)) {
            remoteCustomConfig = *config;
        } else {
            engine::log::error(
                "GameManagerCustom: the remote \"custom_config\" text is null; the custom configuration is unchanged",
                this);
        }
    } catch (const std::exception& e) {
        // Catching here keeps a parse failure from escaping into the event that is calling its
        // subscribers.
        engine::log::error("GameManagerCustom: the remote \"custom_config\" text is not a JSON object (" +
                               shortened(e.what()) + "); the custom configuration is unchanged",
                           this);
    }
}

}  // namespace Game
