/*
 * Keeps one holder of the custom configuration alive across scene loads and refreshes it whenever
 * a remote fetch completes. Waking either claims the shared static reference or sends the
 * duplicate's object to destruction, and the subscription made there is taken back in onDestroy.
 * The fetch handler parses the service's JSON text and replaces the stored value only when parsing
 * yields one, so a failed read leaves the earlier configuration in place.
 */
#include "foundation/GameManagerCustom.hpp"

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/World.hpp"
#include "foundation/JsonTool.hpp"
#include "services/RemoteConfig.hpp"

ENGINE_REGISTER_TYPE(Game::GameManagerCustom, "Game.GameManagerCustom", engine::Behaviour) {}

namespace Game {
namespace {

// A parse error may quote what it read (an unterminated string, the whole
// rest of the text), so the reason is cut before it reaches the log.
constexpr std::size_t kMaxReasonLength = 160;

// A reason of 160 characters passes whole; one of 161 keeps its first 157 plus three dots, so the
// result never exceeds the limit.
std::string shortened(std::string_view reason) {
    if (reason.size() <= kMaxReasonLength) return std::string(reason);
    return std::string(reason.substr(0, kMaxReasonLength - 3)) + "...";
}

}  // namespace

engine::Ref<GameManagerCustom> GameManagerCustom::instance;

GameManagerCustom* GameManagerCustom::Ins() { return instance.get(); }

void GameManagerCustom::onWake() {
    engine::World& world = engine::Engine::current().world();
    if (!instance.alive()) {
        instance = engine::Ref<GameManagerCustom>(this);
        world.markPersistent(gameObject());
    } else {
        world.destroy(gameObject());
    }
    // Reached by a duplicate as well, so each onWake is paired with the remove in onDestroy
    // whichever branch ran.
    RemoteConfig::OnFetchComplete().add(*this, &GameManagerCustom::HandleFetchComplete);
}

void GameManagerCustom::onDestroy() {
    RemoteConfig::OnFetchComplete().remove(*this, &GameManagerCustom::HandleFetchComplete);
}

void GameManagerCustom::HandleFetchComplete() {
    const RemoteConfig* service = RemoteConfig::Ins();
    if (!service) {
        engine::log::error(
            "GameManagerCustom: a fetch completed but there is no remote-configuration service; "
            "the custom configuration is unchanged",
            this);
        return;
    }
    try {
        // JSON null comes back as an empty result while malformed text throws, which is why the
        // two failures are logged separately.
        if (auto config = KX_Library::Common::JsonTool::DeserializeObject<CustomConfig>(service->custom_config)) {
            remoteCustomConfig = *config;
        } else {
            engine::log::error(
                "GameManagerCustom: the remote \"custom_config\" text is null; the custom configuration is unchanged",
                this);
        }
    } catch (const std::exception& e) {
        engine::log::error("GameManagerCustom: the remote \"custom_config\" text is not a JSON object (" +
                               shortened(e.what()) + "); the custom configuration is unchanged",
                           this);
    }
}

}  // namespace Game
