#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "services/analytics/AnalyticsService.hpp"

namespace engine {
class WallClock;
}

namespace Game {

// Analytics and attribution kept on the device: every event, user property
// and ad-revenue record is appended as one JSON line to a file, each line
// stamped with the UTC time it was written:
//
//   {"event":"show_fa_menu_play","parameters":[],"service":"analytics","time":"2024-05-01T10:00:00.0000000Z"}
//   {"event":"ad_impression","parameters":[{"name":"ad_platform","value":"admob_sdk"}, ...], ...}
//   {"name":"vip","service":"analytics","time":"...","user_property":"3"}
//   {"currency":"USD","network":"n","placement":"p","revenue":0.01,"service":"attribution","source":"s","time":"...","unit":"u"}
//
// Parameters keep their order. The file is opened (and created) on the first
// line; a file that cannot be opened or written is logged once as an error and
// the lines are dropped.
class LocalAnalytics final : public AnalyticsService, public AttributionService {
public:
    // The file in the persistent data folder that a running game writes.
    static constexpr std::string_view kFileName = "analytics.jsonl";

    LocalAnalytics(std::filesystem::path file, const engine::WallClock& clock);

    const std::filesystem::path& file() const { return file_; }

    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void TrackAdRevenue(const AdRevenue& revenue) override;

private:
    void writeLine(const std::string& line);

    std::filesystem::path file_;
    const engine::WallClock& clock_;
    std::ofstream out_;
    bool failed_ = false;
};

}  // namespace Game
