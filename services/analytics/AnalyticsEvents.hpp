#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "services/analytics/AnalyticsService.hpp"

namespace Game {

// Reports to the analytics service and, for ad revenue, to the attribution
// service (both held by RemoteConfig). No state of its own; every send waits
// for nothing: until the remote configuration has resolved the services'
// dependencies (RemoteConfig::Ins()->isServicesInitialized) sends are dropped,
// not queued. With the settings asset's analyticsDebuggable on, each send is
// also written to the log. Main thread only.
class AnalyticsEvents {
public:
    // The screen class sent with every screen view: the name of the
    // activity the game runs in.
    static constexpr std::string_view ScreenClass = "GameActivity";

    static void LogEvent(std::string_view eventName);
    static void LogEvent(std::string_view eventName, const AnalyticsParameter& parameter);
    static void LogEvent(std::string_view eventName, std::span<const AnalyticsParameter> parameters);
    static void LogEvent(std::string_view eventName, std::initializer_list<AnalyticsParameter> parameters) {
        LogEvent(eventName, std::span<const AnalyticsParameter>(parameters.begin(), parameters.size()));
    }

    // One paid impression: the analytics service's standard ad-impression
    // event (ad platform, ad unit name, ad format, value, currency, ad source;
    // the placement is not sent there), then an ad-revenue record for
    // attribution (which does carry the placement).
    static void LogEventAdsImpression(std::string_view platform, std::string_view adUnitName,
                                      std::string_view adsPlacment, std::string_view adFormat, double revenue,
                                      std::string_view currencyCode, std::string_view adNetwork);

    // The standard screen-view event. The screen name is the scene name in
    // lower case with every blank turned into "_" ("Main Menu" -> "main_menu").
    static void TrackScene(std::string_view sceneName);
    // The screen name TrackScene sends for a scene name.
    static std::string ScreenName(std::string_view sceneName);

    // Sets a user property at once, without waiting for the services (dropped
    // only when there is no remote configuration, which holds them).
    static void SetUserProperty(std::string_view name, std::string_view value);
};

}  // namespace Game
