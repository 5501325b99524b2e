#pragma once
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/AnalyticsService.hpp"

namespace Game {

// Analytics and attribution that keep what they receive in memory, in order,
// for tests and tools to read back.
class MemoryAnalytics final : public AnalyticsService, public AttributionService {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        friend bool operator==(const Event&, const Event&) = default;
    };

    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> userProperties;
    std::vector<AdRevenue> revenues;

    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override {
        events.push_back({std::string(name), {parameters.begin(), parameters.end()}});
    }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        userProperties.emplace_back(std::string(name), std::string(value));
    }
    void TrackAdRevenue(const AdRevenue& revenue) override { revenues.push_back(revenue); }

    // The names of the events received, oldest first.
    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const Event& e : events) names.push_back(e.name);
        return names;
    }
};

}  // namespace Game
