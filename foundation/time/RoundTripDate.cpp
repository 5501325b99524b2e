/*
 * Turns a date into fixed-layout text and back, with ticks as the common form. The parser walks
 * the text with one cursor that small helpers move forward, and gives up at the first piece that
 * does not fit. The local offset is a parameter on both sides, so neither direction reads a clock;
 * CurrentUtcOffsetMinutes supplies the running engine's value to callers that want it.
 */
#include "foundation/time/RoundTripDate.hpp"

#include <cstdint>
#include <cstdio>

#include "engine/host/Engine.hpp"

namespace Game::GlobalComponent {

namespace {

constexpr std::int64_t kTicksPerMinute = 60 * engine::DateTime::kTicksPerSecond;

// Reads exactly count digits; pos and out change only on success. The counts used here are 2 and
// 4, so the value cannot overflow an int.
bool readDigits(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const char c = text[pos + k];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

bool expectChar(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::string FormatRoundTripDate(const engine::DateTime& date, int localOffsetMinutes) {
    engine::DateTime d = date;
    // Ticks outside the calendar are pulled to its nearest end, which keeps the year within the
    // four digits of the layout.
    if (d.ticks < 0) d.ticks = 0;
    if (d.ticks > engine::DateTime::kMaxTicks) d.ticks = engine::DateTime::kMaxTicks;
    const long long fraction = static_cast<long long>(d.ticks % engine::DateTime::kTicksPerSecond);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", d.year(), d.month(), d.day(), d.hour(),
                  d.minute(), d.second(), fraction);
    std::string out = buf;
    if (d.kind == engine::DateKind::Utc) {
        out += 'Z';
    } else if (d.kind == engine::DateKind::Local) {
        // The sign is split off first, because / and % would each carry a minus: -330 becomes 330
        // and prints as "-05:30".
        const int offset = localOffsetMinutes < 0 ? -localOffsetMinutes : localOffsetMinutes;
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", localOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
        out += buf;
    }
    return out;
}

std::optional<engine::DateTime> ParseRoundTripDate(std::string_view text, int localOffsetMinutes) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!readDigits(text, pos, 4, year) || !expectChar(text, pos, '-') || !readDigits(text, pos, 2, month) ||
        !expectChar(text, pos, '-') || !readDigits(text, pos, 2, day) || !expectChar(text, pos, 'T') ||
        !readDigits(text, pos, 2, hour) || !expectChar(text, pos, ':') || !readDigits(text, pos, 2, minute) ||
        !expectChar(text, pos, ':') || !readDigits(text, pos, 2, second))
        return std::nullopt;
    // Days are only held to 31 here; the length of the particular month is tested after the date
    // is built.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        std::size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit is finer than one tick, so the text is refused rather than rounded.
            if (digits == 7) return std::nullopt;
            fraction = fraction * 10 + (text[pos] - '0');
            ++digits;
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Missing digits count as trailing zeros: ".5" reads as 5 and is scaled to 5000000 ticks,
        // half a second.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    engine::DateTime date = engine::DateTime::fromParts(year, month, day, hour, minute, second, 0);
    // fromParts rolls impossible days over (February 30th) or marks them invalid; refuse both.
    if (!date.valid() || date.year() != year || date.month() != month || date.day() != day) return std::nullopt;
    date.ticks += fraction;

    if (pos == text.size()) {
        date.kind = engine::DateKind::Unspecified;
        return date;
    }
    if (text[pos] == 'Z' && pos + 1 == text.size()) {
        date.kind = engine::DateKind::Utc;
        return date;
    }
    if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
    const int sign = text[pos++] == '-' ? -1 : 1;
    int offsetHours = 0, offsetMinutes = 0;
    if (!readDigits(text, pos, 2, offsetHours)) return std::nullopt;
    // The colon is optional but minutes must follow it: "+03", "+0300" and "+03:00" pass, "+03:"
    // does not.
    if (pos < text.size()) {
        if (text[pos] == ':') ++pos;
        if (!readDigits(text, pos, 2, offsetMinutes)) return std::nullopt;
    }
    if (pos != text.size() || offsetHours > 14 || offsetMinutes > 59) return std::nullopt;
    const std::int64_t offset = sign * (offsetHours * 60 + offsetMinutes);
    // Taking off the text's offset gives UTC, and adding the local one gives local time: 12:00 at
    // "+03:00" with a local offset of 60 moves by 60 - 180 = -120 minutes, to 10:00.
    date.ticks += (static_cast<std::int64_t>(localOffsetMinutes) - offset) * kTicksPerMinute;
    date.kind = engine::DateKind::Local;
    // The shift can carry a date near either end of the calendar out of range, so validity is
    // asked again.
    if (!date.valid()) return std::nullopt;
    return date;
}

int CurrentUtcOffsetMinutes() {
    const engine::Engine* host = engine::Engine::currentOrNull();
    return host ? host->wallClock().utcOffsetMinutes() : 0;
}

}  // namespace Game::GlobalComponent
