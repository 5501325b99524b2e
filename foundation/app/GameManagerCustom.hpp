#pragma once
#include <optional>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/app/CustomConfig.hpp"

namespace Game {

// Holds the custom configuration that the remote-configuration service
// delivers. The first holder to wake is kept for the whole run (its object
// survives scene loads); a later one destroys its own object.
class GameManagerCustom final : public engine::Behaviour {
    ENGINE_TYPE(GameManagerCustom)
public:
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
    // Reads RemoteConfig::Ins()->custom_config into remoteCustomConfig. A text
    // that is not a JSON object is logged as an error and changes nothing; it
    // never throws, so the other subscribers of the fetch always run.
    void HandleFetchComplete();

    static engine::Ref<GameManagerCustom> instance;
};

}  // namespace Game
