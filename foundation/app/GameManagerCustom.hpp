#pragma once
#include <optional>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/event/Event.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/app/CustomConfig.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace Game {

// Holds the custom configuration that the remote-configuration service
// delivers. The first holder to wake is kept for the whole run (its object
// survives scene loads); a later one destroys its own object.
class GameManagerCustom final : public engine::Behaviour {
    ENGINE_TYPE(GameManagerCustom)
public:
    // Where the holder hears of completed fetches. The remote-configuration
    // service, above the foundation, plugs itself in at start-up; without one
    // a holder never receives a configuration.
    struct RemoteConfigSource {
        engine::Event<>& (*onFetchComplete)();  // raised after every completed fetch attempt
        const std::string* (*customConfig)();   // the live service's "custom_config"; nullptr without one
    };
    static void SetRemoteConfigSource(RemoteConfigSource source) { _source = source; }

    // The live holder; nullptr when there is none (not an error).
    static GameManagerCustom* Ins();

    // Absent until the first completed fetch with a readable text; replaced by
    // every completed fetch whose "custom_config" text is a JSON object, and
    // left as it was by one whose text is not.
    std::optional<CustomConfig> remoteCustomConfig;

    GameManagerCustom() = default;
    GameManagerCustom(const GameManagerCustom& other) = default;

    // Becomes the holder and is kept across loads, or destroys its object when
    // a live holder exists; either way it subscribes to the fetch completion
    // (a duplicate unsubscribes again when its destruction completes).
    void onWake() override;
    void onDestroy() override;

private:
    // Reads the live service's "custom_config" into remoteCustomConfig. A text
    // that is not a JSON object is logged as an error and changes nothing; it
    // never throws, so the other subscribers of the fetch always run.
    void HandleFetchComplete();

    static inline SceneInstance<GameManagerCustom> instance{"GameManagerCustom"};
    static constinit inline RemoteConfigSource _source{nullptr, nullptr};
};

}  // namespace Game
