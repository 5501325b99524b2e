#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Whether a date is in UTC, in local time, or unspecified.
enum class DateKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time: 100-nanosecond ticks since 0001-01-01 00:00:00
// in the proleptic Gregorian calendar, with its kind.
struct DateTime {
    std::int64_t ticks = 0;
    DateKind kind = DateKind::Unspecified;

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // Ticks from 0001-01-01 to 1601-01-01 and to 1970-01-01.
    static constexpr std::int64_t kTicksTo1601 = 504'911'232'000'000'000;
    static constexpr std::int64_t kTicksTo1970 = 621'355'968'000'000'000;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    // Out-of-range parts (month 13, day 32 ...) give nullopt-like: valid() false.
    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0, DateKind kind = DateKind::Unspecified);
    static DateTime fromUnixSeconds(std::int64_t seconds, DateKind kind = DateKind::Utc);

    bool valid() const { return ticks >= 0 && ticks <= kMaxTicks; }
    int year() const;
    int month() const;  // 1..12
    int day() const;    // 1..31
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int dayOfWeek() const;  // 0 = Sunday
    int dayOfYear() const;  // 1..366
    DateTime date() const { return {ticks - ticks % kTicksPerDay, kind}; }
    // Ticks since 1601-01-01 (file time).
    std::int64_t fileTime() const { return ticks - kTicksTo1601; }
    // Whole seconds since 1970-01-01, floored (also before 1970).
    std::int64_t unixSeconds() const {
        const std::int64_t t = ticks - kTicksTo1970;
        return t / kTicksPerSecond - (t % kTicksPerSecond < 0 ? 1 : 0);
    }
    // Adds seconds (rounded to whole ticks), clamped to the representable
    // range; NaN leaves the date as it is.
    DateTime addSeconds(double seconds) const;
    // Seconds from `other` to this.
    double secondsSince(const DateTime& other) const;
    // "yyyy-MM-ddTHH:mm:ss.fffffff" (with "Z" for UTC).
    std::string toIsoString() const;

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }
};

// The wall clock game code reads for dates. Injectable, so tests fix "now".
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime utcNow() const = 0;
    // Offset of local time from UTC, in minutes (e.g. +180 for UTC+3).
    virtual int utcOffsetMinutes() const = 0;
    DateTime localNow() const;
    // Shift by the offset and set the kind. A date already of the target kind
    // is returned unchanged; an unspecified one is taken as UTC by toLocal and
    // as local by toUtc.
    DateTime toLocal(const DateTime& utc) const;
    DateTime toUtc(const DateTime& local) const;
};

// The machine's clock and time zone.
class SystemWallClock final : public WallClock {
public:
    DateTime utcNow() const override;
    int utcOffsetMinutes() const override;
};

// A clock that stands still until told otherwise.
class FixedWallClock final : public WallClock {
public:
    explicit FixedWallClock(DateTime utc = DateTime::fromParts(2025, 1, 1, 12, 0, 0, 0, DateKind::Utc),
                            int offsetMinutes = 0)
        : offset_(offsetMinutes) {
        set(utc);
    }
    DateTime utcNow() const override { return now_; }
    int utcOffsetMinutes() const override { return offset_; }
    // Takes `utc` as a UTC instant whatever its kind says.
    void set(DateTime utc) {
        now_ = utc;
        now_.kind = DateKind::Utc;
    }
    void advance(double seconds) { now_ = now_.addSeconds(seconds); }
    void setOffsetMinutes(int minutes) { offset_ = minutes; }

private:
    DateTime now_;
    int offset_;
};

}  // namespace engine
