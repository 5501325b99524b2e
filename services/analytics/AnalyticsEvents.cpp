/*
 * Turns calls from the game into analytics events and attribution records, sent through the
 * services that RemoteConfig holds. The LogEvent overloads end in the one taking a span; that one,
 * LogEventAdsImpression and TrackScene first ask ready() and return without sending when it gives
 * nullptr. SetUserProperty goes straight to RemoteConfig instead. Debug lines are written after
 * the send, so a dropped event leaves none in the log.
 */
#include "services/analytics/AnalyticsEvents.hpp"

#include <array>
#include <string>

#include "engine/core/Log.hpp"
#include "services/RemoteConfig.hpp"
#include "services/config/NetConfigsSO.hpp"

namespace Game {
namespace {

// The remote configuration when the services may send, else nullptr.
RemoteConfig* ready() {
    RemoteConfig* config = RemoteConfig::Ins();
    return config && config->isServicesInitialized ? config : nullptr;
}

// The setting is read at each call, so a change applies from the next send on; a missing settings
// asset counts as off.
bool debugLines() {
    const NetConfigsSO* settings = NetConfigsSO::Ins();
    return settings && settings->analyticsDebuggable;
}

void debugLine(std::string_view what) {
    if (debugLines()) engine::log::info("<color=blue>Analytics</color> " + std::string(what));
}

}  // namespace

void AnalyticsEvents::LogEvent(std::string_view eventName) {
    LogEvent(eventName, std::span<const AnalyticsParameter>());
}

void AnalyticsEvents::LogEvent(std::string_view eventName, const AnalyticsParameter& parameter) {
    // The span points at the caller's parameter without copying it, so it is valid only during
    // this call.
    LogEvent(eventName, std::span<const AnalyticsParameter>(&parameter, 1));
}

void AnalyticsEvents::LogEvent(std::string_view eventName, std::span<const AnalyticsParameter> parameters) {
    RemoteConfig* config = ready();
    if (!config) return;
    config->Analytics().LogEvent(eventName, parameters);
    debugLine("event: " + std::string(eventName));
}

void AnalyticsEvents::LogEventAdsImpression(std::string_view platform, std::string_view adUnitName,
                                            std::string_view adsPlacment, std::string_view adFormat, double revenue,
                                            std::string_view currencyCode, std::string_view adNetwork) {
    // One test covers both services, so an impression that comes too early reaches neither of
    // them.
    RemoteConfig* config = ready();
    if (!config) return;
    namespace n = analyticsNames;
    const std::array<AnalyticsParameter, 6> parameters = {
        AnalyticsParameter(std::string(n::kAdPlatform), std::string(platform)),
        AnalyticsParameter(std::string(n::kAdUnitName), std::string(adUnitName)),
        AnalyticsParameter(std::string(n::kAdFormat), std::string(adFormat)),
        AnalyticsParameter(std::string(n::kValue), revenue),
        AnalyticsParameter(std::string(n::kCurrency), std::string(currencyCode)),
        AnalyticsParameter(std::string(n::kAdSource), std::string(adNetwork)),
    };
    config->Analytics().LogEvent(n::kAdImpression, parameters);
    // The fields are filled by position in AdRevenue's order: source, revenue, currency, network,
    // unit, placement. This differs from the event's order above, and two swapped texts would
    // still compile.
    config->Attribution().TrackAdRevenue({std::string(platform), revenue, std::string(currencyCode),
                                          std::string(adNetwork), std::string(adUnitName), std::string(adsPlacment)});
    debugLine("ad impression: " + std::string(platform) + " " + std::string(adFormat));
}

std::string AnalyticsEvents::ScreenName(std::string_view sceneName) {
    std::string name(sceneName);
    for (char& c : name) {
        // Only the ASCII letters A to Z and the plain space change; digits, tabs and the bytes of
        // accented letters pass through, and the length stays the same. "Level 2 Boss" becomes
        // "level_2_boss".
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        else if (c == ' ') c = '_';
    }
    return name;
}

void AnalyticsEvents::TrackScene(std::string_view sceneName) {
    RemoteConfig* config = ready();
    if (!config) return;
    namespace n = analyticsNames;
    const std::array<AnalyticsParameter, 2> parameters = {
        AnalyticsParameter(std::string(n::kScreenName), ScreenName(sceneName)),
        AnalyticsParameter(std::string(n::kScreenClass), std::string(ScreenClass)),
    };
    config->Analytics().LogEvent(n::kScreenView, parameters);
    debugLine("event: " + std::string(n::kScreenView));
    // Logs the scene name as the caller gave it, whereas the event carries the converted one.
    debugLine("scene: " + std::string(sceneName));
}

void AnalyticsEvents::SetUserProperty(std::string_view name, std::string_view value) {
    // No readiness test; the services live with the remote configuration.
    if (RemoteConfig* config = RemoteConfig::Ins()) config->Analytics().SetUserProperty(name, value);
}

}  // namespace Game
