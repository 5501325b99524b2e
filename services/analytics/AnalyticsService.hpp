#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Game {

// One parameter of an analytics event: a name with a text, an integer or a
// floating-point value.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;

    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    AnalyticsParameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(std::int64_t{v}) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

// The analytics service's own names for its standard events.
namespace analyticsNames {
inline constexpr std::string_view kAdImpression = "ad_impression";
inline constexpr std::string_view kAdPlatform = "ad_platform";
inline constexpr std::string_view kAdUnitName = "ad_unit_name";
inline constexpr std::string_view kAdFormat = "ad_format";
inline constexpr std::string_view kValue = "value";
inline constexpr std::string_view kCurrency = "currency";
inline constexpr std::string_view kAdSource = "ad_source";
inline constexpr std::string_view kScreenView = "screen_view";
inline constexpr std::string_view kScreenName = "screen_name";
inline constexpr std::string_view kScreenClass = "screen_class";
}  // namespace analyticsNames

// Where analytics events go. Main thread only.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Sends one event with its parameters, in the order given.
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

// One paid ad impression as the attribution service receives it.
struct AdRevenue {
    std::string source;    // the ad platform
    double revenue = 0.0;  // in `currency`
    std::string currency;
    std::string network;
    std::string unit;
    std::string placement;

    friend bool operator==(const AdRevenue&, const AdRevenue&) = default;
};

// Where ad revenue is reported for attribution. Main thread only.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace Game
