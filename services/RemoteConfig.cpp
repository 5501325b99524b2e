/*
 * Takes the configuration from start-up to the ads in one coroutine. onStart fills in whichever
 * services were not set beforehand, then StartServices awaits the dependency check, hands the
 * service its defaults, awaits the fetch and ends in RefrectProperties. The three texts live in
 * public fields that both SaveData and the event's listeners read, so they are assigned before
 * either runs. The preferences store links one run to the next: what SaveData writes, CachedText
 * reads back as defaults.
 */
#include "services/RemoteConfig.hpp"

#include <array>
#include <map>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Json.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "foundation/common/LoadSource.hpp"
#include "services/ads/AdsManager.hpp"
#include "services/analytics/LocalAnalytics.hpp"
#include "services/config/NetConfigsSO.hpp"
#include "services/config/RemoteConfigServiceSettings.hpp"
#include "services/config/WebRemoteConfigService.hpp"
#include "services/debug/DebugManager.hpp"

namespace Game {

RemoteConfig* RemoteConfig::Ins() { return instance.get(); }

// The event is built on the first call and belongs to no instance, so listeners can subscribe
// before a RemoteConfig has woken.
engine::Event<>& RemoteConfig::OnFetchComplete() {
    static engine::Event<> event;
    return event;
}

void RemoteConfig::onWake() { instance.set(*this); }

void RemoteConfig::onStart() {
    if (!remoteService) {
        const auto* settings = KX_Library::Common::LoadSource::LoadObject<RemoteConfigServiceSettings>(
            RemoteConfigServiceSettings::AssetName);
        // Without the settings asset a service is still created, with an empty address and a zero
        // timeout, because StartServices relies on remoteService being set.
        remoteService = settings ? std::make_shared<WebRemoteConfigService>(settings->Url, settings->FetchTimeout)
                                 : std::make_shared<WebRemoteConfigService>(std::string(), 0.0);
    }
    if (!analyticsService || !attributionService) makeLocalAnalytics();
    startRoutine(StartServices(), "StartServices");
}

void RemoteConfig::Status(std::string_view text) {
    if (DebugManager* overlay = DebugManager::Ins()) overlay->UpdateRemoteStatusText(text);
}

engine::Routine RemoteConfig::StartServices() {
    Status("Init services ...");
    const auto check = remoteService->CheckAndFixDependencies();
    co_await check;
    // The result is read only for a completed task; any other outcome counts as UnavailableOther
    // and ends the start below.
    dependencyStatus = check->outcome == TaskOutcome::Completed ? check->result : DependencyStatus::UnavailableOther;
    if (dependencyStatus != DependencyStatus::Available) {
        engine::log::error(
            "RemoteConfig: resolving the services' dependencies failed: " + std::string(toString(dependencyStatus)),
            this);
        co_return;
    }

    // Defaults: what the last run cached, or what the build ships.
    const NetConfigsSO* shipped = NetConfigsSO::Ins();
    const std::array<std::pair<std::string_view, std::string>, 3> keys = {{
        {DataNetworkKey, shipped ? shipped->DataNetworkDefault() : std::string()},
        {AdsConfigKey, shipped ? shipped->AdsConfigsDefault() : std::string()},
        {CustomConfigKey, shipped ? shipped->CustomConfigsDefault() : std::string()},
    }};
    // Each key falls back on its own: with a good cached "ads_config" and a broken cached
    // "custom_config", the first keeps its cached text and the second gets the shipped one.
    std::map<std::string, std::string> defaults;
    bool cachedNetwork = false;
    for (const auto& [key, shippedText] : keys) {
        std::optional<std::string> cached = CachedText(key);
        if (cached && !IsJsonObjectText(*cached)) {
            engine::log::warning("RemoteConfig: the cached \"" + std::string(key) +
                                     "\" is not a JSON object; the shipped text is used instead",
                                 this);
            cached.reset();
        }
        // Only the network key decides the cache word in the status line; the other two may be
        // cached while it says False.
        if (cached && key == DataNetworkKey) cachedNetwork = true;
        defaults[std::string(key)] = cached ? *cached : shippedText;
    }
    remoteService->SetDefaults(defaults);
    Status(std::string("RemoteConfig configured and ready, cache: ") + (cachedNetwork ? "True" : "False"));
    isServicesInitialized = true;

    const auto fetch = remoteService->Fetch(0.0);
    co_await fetch;
    // No outcome returns early from here on: a fetch that did not succeed only changes the status
    // line, and RefrectProperties still reads whatever the service holds.
    if (fetch->outcome != TaskOutcome::Completed) {
        Status("Fetch canceled");
    } else {
        const ConfigInfo info = remoteService->Info();
        switch (info.lastFetchStatus) {
            case LastFetchStatus::Success:
                // Activation has to come before RefrectProperties, which reads the activated
                // values through GetValue.
                remoteService->Activate();
                Status("Remote data loaded and ready (last fetch time " + info.fetchTime.toIsoString() + ").");
                break;
            case LastFetchStatus::Pending: Status("Latest Fetch call still pending."); break;
            case LastFetchStatus::Failure:
                if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                    Status("Fetch throttled until " + info.throttledEndTime.toIsoString());
                else Status("Fetch failed for unknown reason");
                break;
        }
    }
    RefrectProperties();
}

void RemoteConfig::RefrectProperties() {
    RefrectProperties({remoteService ? remoteService->GetValue(DataNetworkKey) : std::string(),
                       remoteService ? remoteService->GetValue(AdsConfigKey) : std::string(),
                       remoteService ? remoteService->GetValue(CustomConfigKey) : std::string()});
}

void RemoteConfig::RefrectProperties(const RemoteValues& current) {
    data_network = current.dataNetwork;
    ads_config = current.adsConfig;
    custom_config = current.customConfig;
    SaveData();
    // Set before the event, so a listener that checks the flag already sees true.
    isDataFetched = true;
    // The event runs each listener on its own, so a failing subscriber never
    // keeps the ads from starting.
    OnFetchComplete().raise();
    AdsManager::Init(data_network, ads_config);
}

void RemoteConfig::SaveData() const {
    engine::Preferences& prefs = engine::Engine::current().prefs();
    const std::array<std::pair<std::string_view, const std::string*>, 3> texts = {{
        {DataNetworkKey, &data_network},
        {AdsConfigKey, &ads_config},
        {CustomConfigKey, &custom_config},
    }};
    for (const auto& [key, text] : texts) {
        if (IsJsonObjectText(*text)) {
            prefs.setString(key, *text);
        } else {
            engine::log::info("RemoteConfig: \"" + std::string(key) +
                              "\" is not a JSON object and is not cached; the cached copy stays");
        }
    }
    prefs.flush();
}

std::optional<std::string> RemoteConfig::CachedText(std::string_view key) {
    engine::Preferences& prefs = engine::Engine::current().prefs();
    if (!prefs.has(key)) return std::nullopt;
    return prefs.getString(key);
}

// Parsing alone is not enough: [1] and 3 are valid JSON but not objects, so they give false. Text
// that does not parse gives false before the value is touched.
bool RemoteConfig::IsJsonObjectText(std::string_view text) {
    const engine::JsonParseResult parsed = engine::tryParseJson(text);
    return parsed && parsed.value->is_object();
}

void RemoteConfig::makeLocalAnalytics() {
    engine::Engine& engine = engine::Engine::current();
    const std::optional<std::filesystem::path> file = engine.files().fullPath(LocalAnalytics::kFileName);
    auto local = std::make_shared<LocalAnalytics>(file.value_or(std::filesystem::path(LocalAnalytics::kFileName)),
                                                  engine.wallClock());
    // One store serves both roles, yet each pointer is filled only when unset, so an analytics
    // service set beforehand survives when only attribution is missing.
    if (!analyticsService) analyticsService = local;
    if (!attributionService) attributionService = local;
}

// Making the service on demand lets callers report before onStart has run; onStart then finds both
// services set and keeps them.
AnalyticsService& RemoteConfig::Analytics() {
    if (!analyticsService) makeLocalAnalytics();
    return *analyticsService;
}

AttributionService& RemoteConfig::Attribution() {
    if (!attributionService) makeLocalAnalytics();
    return *attributionService;
}

}  // namespace Game
