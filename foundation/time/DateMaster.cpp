/*
 * Runs a clock set from the web time and works out how much of a period is left since a recorded
 * time. GetTimeNow sends the request through DataMaster, Receive passes the answer to show, and
 * onUpdate then moves the clock on each frame. The time is held twice, as a UTC instant for
 * arithmetic and as the public local DateTimeNow, and utcNow brings the two into line before
 * either is used. GetBalance builds on GetDifferenceTime and ParseTimeSpan.
 */
#include "foundation/time/DateMaster.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "engine/web/WebOperation.hpp"
#include "foundation/time/DataMaster.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DateMaster, "Game.DateMaster", engine::Behaviour) {}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads 1 to maxDigits digits at `pos`; false when there are none or more.
bool readNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits, std::int64_t& out) {
    const std::size_t start = pos;
    out = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        // One digit too many fails the whole read instead of splitting the number: with a limit of
        // 2, "123" is refused at the 3. The limit also keeps the sum from overflowing.
        if (pos - start >= maxDigits) return false;
        out = out * 10 + (text[pos] - '0');
        ++pos;
    }
    return pos > start;
}

// Warns once per text: the property panel asks every frame.
void warnBadPeriod(const std::string& period) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    if (reported.insert(period).second)
        engine::log::warning("DateMaster: the period '" + period + "' is not a time span");
}

}  // namespace

std::optional<TimeSpan> ParseTimeSpan(std::string_view text) {
    constexpr std::int64_t kMaxDays = 10'675'199;
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    std::size_t pos = 0;
    const bool negative = text[0] == '-';
    if (negative) ++pos;

    std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    const std::size_t colon = text.find(':', pos);
    if (colon == std::string_view::npos) {
        // Without a colon the text is a count of days, so "7" means seven days.
        if (!readNumber(text, pos, 8, days) || pos != text.size()) return std::nullopt;
    } else {
        // A dot before the first colon separates days from hours, as in "1.02:30"; a dot in the
        // seconds comes later and does not count here.
        if (text.substr(pos, colon - pos).find('.') != std::string_view::npos) {
            if (!readNumber(text, pos, 8, days) || pos >= text.size() || text[pos] != '.') return std::nullopt;
            ++pos;
        }
        if (!readNumber(text, pos, 2, hours) || pos >= text.size() || text[pos] != ':') return std::nullopt;
        ++pos;
        if (!readNumber(text, pos, 2, minutes)) return std::nullopt;
        if (pos < text.size()) {
            if (text[pos] != ':') return std::nullopt;
            ++pos;
            if (!readNumber(text, pos, 2, seconds)) return std::nullopt;
            if (pos < text.size()) {
                if (text[pos] != '.') return std::nullopt;
                ++pos;
                const std::size_t start = pos;
                if (!readNumber(text, pos, 7, fraction) || pos != text.size()) return std::nullopt;
                // Pads the fraction to seven digits, making it ticks: ".5" becomes 5,000,000, half
                // a second.
                for (std::size_t digits = pos - start; digits < 7; ++digits) fraction *= 10;
            }
        }
        if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    }
    if (days > kMaxDays) return std::nullopt;
    // "1.02:30" gives 26 hours, 1,590 minutes, 95,400 seconds and so 954,000,000,000 ticks.
    const std::int64_t ticks =
        (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * engine::DateTime::kTicksPerSecond + fraction;
    return TimeSpan(negative ? -ticks : ticks);
}

DateMaster* DateMaster::Instance() { return _instance.getOrFind(); }

void DateMaster::GetTimeNow() {
    std::shared_ptr<engine::WebOperation> request = DataMaster::SendTimeRequest();
    if (!request) return;
    startRoutine(Receive(std::move(request)));
}

engine::Routine DateMaster::Receive(std::shared_ptr<engine::WebOperation> request) {
    co_await request;
    // ReadTimeAnswer returns local time, while show expects UTC.
    if (std::optional<engine::DateTime> time = DataMaster::ReadTimeAnswer(*request))
        show(engine::Engine::current().wallClock().toUtc(*time));
}

const std::optional<engine::DateTime>& DateMaster::utcNow() const {
    if (!DateTimeNow) {
        utcNow_.reset();
    } else if (!utcNow_ || DateTimeNow->ticks != shown_.ticks || DateTimeNow->kind != shown_.kind) {
        utcNow_ = engine::Engine::current().wallClock().toUtc(*DateTimeNow);
        shown_ = *DateTimeNow;
    }
    return utcNow_;
}

void DateMaster::show(const engine::DateTime& utc) {
    // All three values are written together. If shown_ lagged behind, the next utcNow would take
    // this write for an outside change.
    utcNow_ = utc;
    DateTimeNow = engine::Engine::current().wallClock().toLocal(utc);
    shown_ = *DateTimeNow;
}

void DateMaster::onUpdate() {
    // Besides testing for a set clock, this call refreshes utcNow_, which is read directly below.
    if (!utcNow()) return;
    const float milliseconds = engine::Engine::current().time().unscaledDelta() * 1000.0f;
    // A frame of 16.67 ms counts as 17 ms, or 170,000 ticks.
    const auto whole = static_cast<std::int64_t>(std::round(static_cast<double>(milliseconds)));
    const std::int64_t ticks =
        std::clamp<std::int64_t>(utcNow_->ticks + whole * 10'000, 0, engine::DateTime::kMaxTicks);
    show({ticks, engine::DateKind::Utc});
}

std::optional<TimeSpan> DateMaster::GetDifferenceTime(const std::string& propertyname) const {
    const std::optional<engine::DateTime>& now = utcNow();
    if (!now) return std::nullopt;
    std::optional<engine::DateTime> recorded = DataMaster::LoadRecordedTime(propertyname);
    if (!recorded) return std::nullopt;
    // Negative when the recorded time lies after the clock's.
    return TimeSpan(now->ticks - engine::Engine::current().wallClock().toUtc(*recorded).ticks);
}

std::optional<TimeSpan> DateMaster::GetBalance(const std::string& namproperty, const std::string& period) const {
    std::optional<TimeSpan> difference = GetDifferenceTime(namproperty);
    if (!difference) return std::nullopt;
    std::optional<TimeSpan> length = ParseTimeSpan(period);
    if (!length) {
        warnBadPeriod(period);
        return std::nullopt;
    }
    // With a period of "1", 20 hours elapsed leave 4 hours and 30 hours leave zero.
    const TimeSpan balance = *length - *difference;
    return balance > TimeSpan::zero() ? balance : TimeSpan::zero();
}

}  // namespace Game
