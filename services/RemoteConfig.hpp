#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The three JSON texts of the remote-configuration service ("dataNetwork",
// "ads_config", "custom_config"), cached in the preferences store between runs
// and announced once a fetch attempt has completed.
//
// Built so far: the instance, the values, their cache and the completion
// announcement. The service itself (dependency check, defaults, fetch and
// activation) hands its values to RefrectProperties when a fetch ends.
class RemoteConfig final : public engine::Behaviour {
public:
    static constexpr std::string_view DataNetworkKey = "dataNetwork";
    static constexpr std::string_view AdsConfigKey = "ads_config";
    static constexpr std::string_view CustomConfigKey = "custom_config";

    // What the service holds for the three keys at the end of a fetch: the
    // activated remote values, or the defaults it was given.
    struct RemoteValues {
        std::string dataNetwork;
        std::string adsConfig;
        std::string customConfig;
    };

    // The instance set when it woke; nullptr before (no error).
    static RemoteConfig* Ins();

    // Raised after every completed fetch attempt, successful or not, once the
    // three values are read and cached. Subscribers read Ins()'s fields. Each
    // subscriber runs on its own: one that throws is logged and the rest still
    // run. A listener bound to a component is dropped when the component goes;
    // remove others by their token.
    static engine::Event<>& OnFetchComplete();

    bool isDataFetched = false;
    bool isServicesInitialized = false;
    std::string data_network;
    std::string ads_config;
    std::string custom_config;  // a JSON object, read by the game's custom configuration

    // Ends a fetch attempt: takes the values, caches them (SaveData), marks
    // the data fetched and raises OnFetchComplete.
    void RefrectProperties(const RemoteValues& current);
    // Writes the three texts into the preferences store under their keys.
    void SaveData() const;
    // The text cached under a key by an earlier run, if any.
    static std::optional<std::string> CachedText(std::string_view key);

    RemoteConfig() = default;
    RemoteConfig(const RemoteConfig&) = delete;

    void onWake() override;

private:
    static engine::Ref<RemoteConfig> instance;
};

}  // namespace Game
