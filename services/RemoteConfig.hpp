#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"
#include "services/config/RemoteConfigService.hpp"

namespace Game {

class AnalyticsService;
class AttributionService;

// Brings the three JSON texts of the remote configuration ("dataNetwork",
// "ads_config", "custom_config") at start-up, falls back to the texts cached
// by an earlier run or shipped in the services settings asset, caches what it
// got, announces the end of the fetch and starts the ads facade with the
// network and policy texts. It also holds the services the game reports to
// (analytics, attribution), which send nothing until the dependency check
// below has passed.
//
// On its first frame a routine runs, each step on the main thread:
//  1. the services' dependency check; anything but Available logs an error
//     and ends the run's start (no fetch, no announcement, no ads);
//  2. the defaults: per key the cached text when it is a JSON object, else the
//     settings asset's; isServicesInitialized is set;
//  3. a fresh fetch; a successful one is activated;
//  4. RefrectProperties: the texts the service then holds are read, cached,
//     announced (OnFetchComplete) and handed to AdsManager::Init.
// A text that is not a JSON object is never cached, so a bad answer or a bad
// shipped text never replaces the last good one.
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

    // The instance that woke last; nullptr before (no error).
    static RemoteConfig* Ins();

    // Raised after every completed fetch attempt, successful or not, once the
    // three values are read and cached, before the ads facade starts.
    // Subscribers read Ins()'s fields. Each subscriber runs on its own: one
    // that throws is logged and the rest, and the ads start, still run. A
    // listener bound to a component is dropped when the component goes;
    // remove others by their token.
    static engine::Event<>& OnFetchComplete();

    bool isDataFetched = false;
    // The dependencies resolved and the defaults set; analytics sends nothing before.
    bool isServicesInitialized = false;
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    std::string data_network;
    std::string ads_config;
    std::string custom_config;  // a JSON object, read by the game's custom configuration

    // The platform services. Set them before the first frame to replace them;
    // the ones still unset then are made: the remote configuration over the
    // web from the "Remote config service settings" asset, and one local
    // store (LocalAnalytics, in the data folder) for analytics and attribution.
    std::shared_ptr<RemoteConfigService> remoteService;
    std::shared_ptr<AnalyticsService> analyticsService;
    std::shared_ptr<AttributionService> attributionService;

    // Reads the three texts the service holds and ends the fetch with them.
    void RefrectProperties();
    // Ends a fetch attempt with these texts: keeps them, caches them
    // (SaveData), marks the data fetched, raises OnFetchComplete and starts
    // the ads facade with the network and policy texts.
    void RefrectProperties(const RemoteValues& current);
    // Writes the three texts into the preferences store under their keys; a
    // text that is not a JSON object leaves the cached copy of its key as it was.
    void SaveData() const;
    // The text cached under a key by an earlier run, if any.
    static std::optional<std::string> CachedText(std::string_view key);
    // True when `text` is a JSON object (the form of all three texts).
    static bool IsJsonObjectText(std::string_view text);

    // The analytics and attribution services (made on first use when unset).
    AnalyticsService& Analytics();
    AttributionService& Attribution();

    RemoteConfig() = default;
    RemoteConfig(const RemoteConfig&) = delete;

    void onWake() override;
    void onStart() override;

private:
    engine::Routine StartServices();
    void makeLocalAnalytics();
    // The line of the debug overlay's remote status (development builds).
    static void Status(std::string_view text);

    static inline SceneInstance<RemoteConfig> instance{"RemoteConfig"};
};

}  // namespace Game
