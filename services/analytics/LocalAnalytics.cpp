/*
 * Turns each analytics call into one compact JSON object and appends it to a file. The public
 * calls build the object, stamp it with the clock's UTC time and pass the text to writeLine, which
 * owns the stream and the failure flag. Nothing clears that flag once it is set, so later lines
 * are dropped for the life of the object.
 */
#include "services/analytics/LocalAnalytics.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "engine/io/Json.hpp"
#include "engine/time/WallClock.hpp"

namespace Game {
namespace {

engine::Json parameterValue(const AnalyticsParameter& parameter) {
    return std::visit([](const auto& v) { return engine::Json(v); }, parameter.value);
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path file, const engine::WallClock& clock)
    : file_(std::move(file)), clock_(clock) {}

void LocalAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    // Starting from an explicit array writes an event without parameters as [] and not as null.
    engine::Json list = engine::Json::array();
    for (const AnalyticsParameter& p : parameters) list.push_back({{"name", p.name}, {"value", parameterValue(p)}});
    engine::Json line = {{"service", "analytics"}, {"event", std::string(name)}, {"parameters", std::move(list)}};
    line["time"] = clock_.utcNow().toIsoString();
    writeLine(engine::compactJson(line));
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    engine::Json line = {{"service", "analytics"}, {"name", std::string(name)}, {"user_property", std::string(value)}};
    line["time"] = clock_.utcNow().toIsoString();
    writeLine(engine::compactJson(line));
}

void LocalAnalytics::TrackAdRevenue(const AdRevenue& revenue) {
    engine::Json line = {{"service", "attribution"},      {"source", revenue.source},   {"revenue", revenue.revenue},
                         {"currency", revenue.currency},  {"network", revenue.network}, {"unit", revenue.unit},
                         {"placement", revenue.placement}};
    line["time"] = clock_.utcNow().toIsoString();
    writeLine(engine::compactJson(line));
}

void LocalAnalytics::writeLine(const std::string& line) {
    if (failed_) return;
    // Opening waits for the first line, so constructing the object touches no file. Append mode
    // keeps the lines of earlier runs.
    if (!out_.is_open()) {
        out_.open(file_, std::ios::binary | std::ios::app);
        if (!out_) {
            failed_ = true;
            engine::log::error("Analytics: cannot open '" + file_.string() + "'; events are not kept");
            return;
        }
    }
    out_ << line << '\n';
    // Flushing after each line makes a write error show in the stream state tested next, not
    // during some later call.
    out_.flush();
    if (!out_) {
        failed_ = true;
        engine::log::error("Analytics: writing '" + file_.string() + "' failed; events are not kept");
    }
}

}  // namespace Game
