/*
 * Converts between 100-nanosecond ticks and calendar fields, and between UTC and local time. Two
 * helpers do the calendar work: fromParts turns a date into a day number and adds the time of day,
 * while year, month and day turn the day number back. Shifts in time go through addSeconds, which
 * clamps to the supported range, and toLocal and toUtc build on it. SystemWallClock supplies the
 * two inputs those conversions need, the current instant and the zone offset.
 */
#include "engine/time/WallClock.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Days since 0001-01-01 of a civil date, and back (proleptic Gregorian).
std::int64_t daysFromCivil(int y, int m, int d) {
    // Years start in March here, so January and February belong to the year before and the leap
    // day falls at the year's end. For 0001-01-01 this gives year 0, doy 306 and era 0, and the
    // constants below bring the result to day 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are moved down first to get a floored
    // 400-year era.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // March counts as month 0 and February as 11; (153 * month + 2) / 5 gives the days before that
    // month: 31 for April, 61 for May.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Days since 1970-01-01, shifted to 0001-01-01.
    return era * 146097 + doe - 719468 + 719162;
}

void civilFromDays(std::int64_t days, int& y, int& m, int& d) {
    std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. On the last day of an era, 146096, it gives
    // 145999 / 365 = 399; a plain division would give year 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateKind kind) {
    // The month is tested before daysInMonth runs, because that function indexes its table with
    // month - 1. The order of these tests matters.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        return DateTime{-1, kind};
    std::int64_t t = daysFromCivil(year, month, day) * kTicksPerDay;
    t += (std::int64_t(hour) * 3600 + minute * 60 + second) * kTicksPerSecond + std::int64_t(millisecond) * 10'000;
    return DateTime{t, kind};
}

DateTime DateTime::fromUnixSeconds(std::int64_t seconds, DateKind kind) {
    return DateTime{kTicksTo1970, kind}.addSeconds(static_cast<double>(seconds));
}

int DateTime::year() const {
    int y, m, d;
    civilFromDays(ticks / kTicksPerDay, y, m, d);
    return y;
}
int DateTime::month() const {
    int y, m, d;
    civilFromDays(ticks / kTicksPerDay, y, m, d);
    return m;
}
int DateTime::day() const {
    int y, m, d;
    civilFromDays(ticks / kTicksPerDay, y, m, d);
    return d;
}
int DateTime::hour() const { return static_cast<int>((ticks % kTicksPerDay) / (3600 * kTicksPerSecond)); }
int DateTime::minute() const { return static_cast<int>((ticks % (3600 * kTicksPerSecond)) / (60 * kTicksPerSecond)); }
int DateTime::second() const { return static_cast<int>((ticks % (60 * kTicksPerSecond)) / kTicksPerSecond); }
int DateTime::millisecond() const { return static_cast<int>((ticks % kTicksPerSecond) / 10'000); }
// 0001-01-01 was a Monday.
int DateTime::dayOfWeek() const { return static_cast<int>((ticks / kTicksPerDay + 1) % 7); }
// The day number of 1 January is subtracted, and the + 1 makes that day number 1 instead of 0.
int DateTime::dayOfYear() const { return static_cast<int>(ticks / kTicksPerDay - daysFromCivil(year(), 1, 1) + 1); }

DateTime DateTime::addSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    // Only the change goes through a double: a tick count of today is beyond
    // what a double holds exactly, so the sum is made in 64-bit integers.
    const double delta = std::round(seconds * static_cast<double>(kTicksPerSecond));
    // An invalid date such as the -1 from fromParts counts as tick 0, so the room left on either
    // side is never negative.
    const std::int64_t from = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
    // Both limits are tested before the cast, since converting a double outside the 64-bit range
    // is undefined. Infinite changes end here too.
    if (delta >= static_cast<double>(kMaxTicks - from)) return DateTime{kMaxTicks, kind};
    if (delta <= static_cast<double>(-from)) return DateTime{0, kind};
    return DateTime{from + static_cast<std::int64_t>(delta), kind};
}

double DateTime::secondsSince(const DateTime& other) const {
    return static_cast<double>(ticks - other.ticks) / static_cast<double>(kTicksPerSecond);
}

std::string DateTime::toIsoString() const {
    char buf[40];
    // The fraction is the tick remainder padded to seven digits, so 1 ms, or 10'000 ticks, prints
    // as .0010000.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%s", year(), month(), day(), hour(), minute(),
                  second(), static_cast<long long>(ticks % kTicksPerSecond), kind == DateKind::Utc ? "Z" : "");
    return buf;
}

DateTime WallClock::localNow() const { return toLocal(utcNow()); }

DateTime WallClock::toLocal(const DateTime& utc) const {
    if (utc.kind == DateKind::Local) return utc;
    // With an offset of 180 minutes, 12:00 UTC becomes 15:00. addSeconds keeps the source's kind,
    // so the kind has to be set afterwards.
    DateTime local = utc.addSeconds(utcOffsetMinutes() * 60.0);
    local.kind = DateKind::Local;
    return local;
}

DateTime WallClock::toUtc(const DateTime& local) const {
    if (local.kind == DateKind::Utc) return local;
    DateTime utc = local.addSeconds(-utcOffsetMinutes() * 60.0);
    utc.kind = DateKind::Utc;
    return utc;
}

DateTime SystemWallClock::utcNow() const {
    using namespace std::chrono;
    // One microsecond is 10 ticks, so the last digit of the tick count stays 0.
    const auto since1970 = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime{DateTime::kTicksTo1970 + since1970 * 10, DateKind::Utc};
}

int SystemWallClock::utcOffsetMinutes() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff holds seconds east of UTC, daylight saving included, as in force at the moment of
    // the call.
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace engine
