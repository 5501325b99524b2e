/*
 * Checks DateTime arithmetic and the wall clocks against fixed calendar values. A DateTime is a
 * count of 100-nanosecond ticks from the start of year 1 plus a kind: UTC, local or unspecified.
 * Expected ticks are mostly literals, so they don't come from the code under test. The date tests
 * cover building, reading, text, epochs and adding seconds; the clock tests use such dates to
 * check how a fixed clock moves and how local and UTC times convert. Comparing dates with ==
 * ignores the kind, so the kind is checked separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>

#include "engine/time/WallClock.hpp"

using namespace engine;

namespace {

struct KnownDate {
    int year, month, day;
    std::int64_t ticks;
    int dayOfWeek;  // 0 = Sunday
    int dayOfYear;
};

// Ticks are whole days times 864,000,000,000. 1970-01-01 is 719,162 days after 0001-01-01, which
// gives 621,355,968,000,000,000. dayOfYear counts from 1: 1 March 1900 is 31 + 28 + 1 = 60, the
// same as 29 February 2000 with 31 + 29.
const KnownDate kKnownDates[] = {
    {1, 1, 1, 0, 1, 1},                           // a Monday
    {1601, 1, 1, 504911232000000000, 1, 1},       // file time 0
    {1970, 1, 1, 621355968000000000, 4, 1},       // unix time 0, a Thursday
    {1900, 3, 1, 599317056000000000, 4, 60},      // 1900 is no leap year
    {2000, 2, 29, 630873792000000000, 2, 60},     // 2000 is one
    {2024, 12, 31, 638712000000000000, 2, 366},   // last day of a leap year
    {2026, 12, 30, 639341856000000000, 3, 364},   // a Wednesday
    {9999, 12, 31, 3155378112000000000, 5, 365},  // last representable day
};

TEST(WallClockDate, KnownDatesMapToTicksAndBack) {
    for (const KnownDate& k : kKnownDates) {
        SCOPED_TRACE(testing::Message() << k.year << "-" << k.month << "-" << k.day);
        const DateTime d = DateTime::fromParts(k.year, k.month, k.day);
        EXPECT_TRUE(d.valid());
        EXPECT_EQ(d.ticks, k.ticks);
        const DateTime back{k.ticks};
        EXPECT_EQ(back.year(), k.year);
        EXPECT_EQ(back.month(), k.month);
        EXPECT_EQ(back.day(), k.day);
        EXPECT_EQ(back.hour(), 0);
        EXPECT_EQ(back.dayOfWeek(), k.dayOfWeek);
        EXPECT_EQ(back.dayOfYear(), k.dayOfYear);
    }
    EXPECT_EQ(DateTime::fromParts(1601, 1, 1).ticks, DateTime::kTicksTo1601);
    EXPECT_EQ(DateTime::fromParts(1970, 1, 1).ticks, DateTime::kTicksTo1970);
    // A millisecond is 10,000 ticks, so 999 ms leaves 9,999 ticks up to the last one of the year
    // 9999.
    EXPECT_EQ(DateTime::fromParts(9999, 12, 31, 23, 59, 59, 999).ticks + 9'999, DateTime::kMaxTicks);
}

TEST(WallClockDate, TimeOfDayPartsAndIsoText) {
    const DateTime d = DateTime::fromParts(2024, 3, 15, 13, 45, 30, 250, DateKind::Utc);
    EXPECT_EQ(d.ticks, 638461071302500000);
    EXPECT_EQ(d.kind, DateKind::Utc);
    EXPECT_EQ(d.year(), 2024);
    EXPECT_EQ(d.month(), 3);
    EXPECT_EQ(d.day(), 15);
    EXPECT_EQ(d.hour(), 13);
    EXPECT_EQ(d.minute(), 45);
    EXPECT_EQ(d.second(), 30);
    EXPECT_EQ(d.millisecond(), 250);
    // date() drops the time of day but keeps the kind. The equality says nothing about the kind,
    // hence the second check.
    EXPECT_EQ(d.date(), DateTime::fromParts(2024, 3, 15));
    EXPECT_EQ(d.date().kind, DateKind::Utc);

    // Seven decimals show every tick: 0.25 s is 2,500,000 ticks, and 1,234 more give .2501234. UTC
    // gets a Z; local and unspecified dates get no suffix.
    EXPECT_EQ(d.toIsoString(), "2024-03-15T13:45:30.2500000Z");
    const DateTime local{d.ticks + 1234, DateKind::Local};
    EXPECT_EQ(local.toIsoString(), "2024-03-15T13:45:30.2501234");
    EXPECT_EQ(DateTime{}.toIsoString(), "0001-01-01T00:00:00.0000000");
}

TEST(WallClockDate, FileTimeAndUnixSeconds) {
    EXPECT_EQ(DateTime::fromParts(1601, 1, 1).fileTime(), 0);
    EXPECT_EQ(DateTime::fromParts(1970, 1, 1).fileTime(), 116444736000000000);
    EXPECT_EQ(DateTime::fromParts(1970, 1, 1).unixSeconds(), 0);
    EXPECT_EQ(DateTime::fromParts(2000, 1, 1).unixSeconds(), 946684800);

    const DateTime u = DateTime::fromUnixSeconds(1700000000);
    EXPECT_EQ(u.kind, DateKind::Utc);
    EXPECT_EQ(u, DateTime::fromParts(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(u.unixSeconds(), 1700000000);
    EXPECT_EQ(DateTime::fromUnixSeconds(-86400), DateTime::fromParts(1969, 12, 31));

    // Whole seconds are floored, also before 1970.
    EXPECT_EQ(DateTime::fromParts(1970, 1, 1, 0, 0, 1, 500).unixSeconds(), 1);
    // Half a second before 1970 is -0.5 s, which floors to -1. Cutting off the fraction would give
    // 0, the same as the first second after the epoch.
    EXPECT_EQ(DateTime::fromParts(1969, 12, 31, 23, 59, 59, 500).unixSeconds(), -1);
}

struct BadParts {
    const char* what;
    int year, month, day, hour, minute, second, millisecond;
};

// fromParts reports bad input through valid() on its result. Each row puts one part out of range
// and keeps the others good, so a failure points at the check for that part.
const BadParts kBadParts[] = {
    {"30 February", 2024, 2, 30, 0, 0, 0, 0},
    {"29 February of a common year", 2023, 2, 29, 0, 0, 0, 0},
    {"29 February of a century", 1900, 2, 29, 0, 0, 0, 0},
    {"31 April", 2024, 4, 31, 0, 0, 0, 0},
    {"month 13", 2024, 13, 1, 0, 0, 0, 0},
    {"month 0", 2024, 0, 1, 0, 0, 0, 0},
    {"day 0", 2024, 1, 0, 0, 0, 0, 0},
    {"day 32", 2024, 1, 32, 0, 0, 0, 0},
    {"year 0", 0, 1, 1, 0, 0, 0, 0},
    {"year 10000", 10000, 1, 1, 0, 0, 0, 0},
    {"hour 24", 2024, 1, 1, 24, 0, 0, 0},
    {"minute 60", 2024, 1, 1, 0, 60, 0, 0},
    {"second 60", 2024, 1, 1, 0, 0, 60, 0},
    {"millisecond 1000", 2024, 1, 1, 0, 0, 0, 1000},
    {"negative hour", 2024, 1, 1, -1, 0, 0, 0},
    {"negative millisecond", 2024, 1, 1, 0, 0, 0, -1},
};

TEST(WallClockDate, OutOfRangePartsGiveAnInvalidDate) {
    for (const BadParts& b : kBadParts) {
        SCOPED_TRACE(b.what);
        EXPECT_FALSE(DateTime::fromParts(b.year, b.month, b.day, b.hour, b.minute, b.second, b.millisecond).valid());
    }
    // Good values at the edge must pass, or a fromParts that refuses everything would satisfy the
    // loop above.
    EXPECT_TRUE(DateTime::fromParts(2024, 2, 29).valid());
    EXPECT_TRUE(DateTime::fromParts(2024, 12, 31, 23, 59, 59, 999).valid());
}

TEST(WallClockDate, AddSecondsIsExactToTheTick) {
    // A time with every tick digit used, where a double cannot hold the tick count.
    const DateTime t{638461071302501234, DateKind::Utc};
    // Near 6.4e17 neighbouring doubles are 128 ticks apart, so a sum made in double would lose the
    // final digits. The seconds have to become ticks first and be added as integers.
    EXPECT_EQ(t.addSeconds(0).ticks, t.ticks);
    EXPECT_EQ(t.addSeconds(1).ticks, t.ticks + 10'000'000);
    EXPECT_EQ(t.addSeconds(-86400).ticks, t.ticks - DateTime::kTicksPerDay);
    EXPECT_EQ(t.addSeconds(0.5).ticks, t.ticks + 5'000'000);
    EXPECT_EQ(t.addSeconds(1e-7).ticks, t.ticks + 1);
    EXPECT_EQ(t.addSeconds(1).kind, DateKind::Utc);
    EXPECT_DOUBLE_EQ(t.addSeconds(90.25).secondsSince(t), 90.25);
    // secondsSince is this date minus the argument, so a later argument gives a negative number.
    EXPECT_DOUBLE_EQ(t.secondsSince(t.addSeconds(3)), -3.0);

    // Across a month and a leap day.
    EXPECT_EQ(DateTime::fromParts(2024, 2, 28, 23, 0, 0).addSeconds(7200), DateTime::fromParts(2024, 2, 29, 1, 0, 0));
}

TEST(WallClockDate, AddSecondsClampsToTheRepresentableRange) {
    const DateTime mid = DateTime::fromParts(2024, 6, 1);
    const DateTime last = DateTime::fromParts(9999, 12, 31, 23, 59, 50);
    const double inf = std::numeric_limits<double>::infinity();
    // Results past either end stop at 0 or kMaxTicks and stay valid. 1e30 s is far more ticks than
    // an int64 holds, so the limit has to apply before the conversion to an integer. The last two
    // rows try a single tick at the upper end: up is clamped, down is taken.
    struct Case {
        DateTime start;
        double seconds;
        std::int64_t ticks;
    } cases[] = {
        {last, 20, DateTime::kMaxTicks},
        {DateTime{0}, -1, 0},
        {mid, 1e30, DateTime::kMaxTicks},
        {mid, -1e30, 0},
        {mid, inf, DateTime::kMaxTicks},
        {mid, -inf, 0},
        {DateTime{DateTime::kMaxTicks}, 1e-7, DateTime::kMaxTicks},
        {DateTime{DateTime::kMaxTicks}, -1e-7, DateTime::kMaxTicks - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.ticks << " + " << c.seconds << " s");
        const DateTime r = c.start.addSeconds(c.seconds);
        EXPECT_EQ(r.ticks, c.ticks);
        EXPECT_TRUE(r.valid());
    }
    // Not a number of seconds: the date stays as it was.
    EXPECT_EQ(mid.addSeconds(std::nan("")).ticks, mid.ticks);
}

TEST(WallClockClock, FixedClockStandsStillUntilMoved) {
    FixedWallClock clock;
    EXPECT_EQ(clock.utcNow(), DateTime::fromParts(2025, 1, 1, 12, 0, 0));
    EXPECT_EQ(clock.utcNow().ticks, 638713296000000000);
    EXPECT_EQ(clock.utcNow().kind, DateKind::Utc);
    EXPECT_EQ(clock.utcNow(), clock.utcNow());

    clock.advance(90.5);
    EXPECT_EQ(clock.utcNow(), DateTime::fromParts(2025, 1, 1, 12, 1, 30, 500));

    clock.set(DateTime::fromParts(2030, 5, 6));  // unspecified kind: taken as UTC
    EXPECT_EQ(clock.utcNow().kind, DateKind::Utc);
    EXPECT_EQ(clock.utcNow().year(), 2030);

    // The local kind is replaced by UTC without shifting the time: midnight UTC plus 60 minutes is
    // 01:00. Had the date been converted from local time, localNow() would give hour 0.
    const FixedWallClock fromLocalKind(DateTime::fromParts(2030, 5, 6, 0, 0, 0, 0, DateKind::Local), 60);
    EXPECT_EQ(fromLocalKind.utcNow().kind, DateKind::Utc);
    EXPECT_EQ(fromLocalKind.localNow().hour(), 1);
}

struct OffsetCase {
    int offsetMinutes;
    DateTime utc;
    DateTime local;
};

// Local time is UTC plus the offset in minutes. 330 is 5 h 30 min, so 22:00 on 31 December becomes
// 03:30 on 1 January. Other rows go back over a year end and from 1 March into a leap day.
const OffsetCase kOffsetCases[] = {
    {0, DateTime::fromParts(2025, 1, 1, 12, 0, 0), DateTime::fromParts(2025, 1, 1, 12, 0, 0)},
    {180, DateTime::fromParts(2025, 1, 1, 12, 0, 0), DateTime::fromParts(2025, 1, 1, 15, 0, 0)},
    {330, DateTime::fromParts(2024, 12, 31, 22, 0, 0), DateTime::fromParts(2025, 1, 1, 3, 30, 0)},
    {-300, DateTime::fromParts(2025, 1, 1, 2, 0, 0), DateTime::fromParts(2024, 12, 31, 21, 0, 0)},
    {-600, DateTime::fromParts(2024, 3, 1, 5, 0, 0), DateTime::fromParts(2024, 2, 29, 19, 0, 0)},
};

TEST(WallClockClock, LocalAndUtcDifferByTheOffset) {
    for (const OffsetCase& c : kOffsetCases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offsetMinutes << " min");
        FixedWallClock clock(c.utc, c.offsetMinutes);
        const DateTime local = clock.localNow();
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(local.kind, DateKind::Local);
        const DateTime utc = clock.toUtc(local);
        EXPECT_EQ(utc, c.utc);
        EXPECT_EQ(utc.kind, DateKind::Utc);
    }
}

TEST(WallClockClock, ConversionsGoByTheDatesKind) {
    FixedWallClock clock(DateTime::fromParts(2025, 1, 1, 12, 0, 0), 180);
    const DateTime utc{638461071302501234, DateKind::Utc};

    // Round trips are exact to the tick.
    EXPECT_EQ(clock.toUtc(clock.toLocal(utc)).ticks, utc.ticks);

    // A value already of the target kind is not shifted again.
    const DateTime local = clock.toLocal(utc);
    EXPECT_EQ(clock.toLocal(local).ticks, local.ticks);
    EXPECT_EQ(clock.toUtc(utc).ticks, utc.ticks);
    EXPECT_EQ(clock.toUtc(utc).kind, DateKind::Utc);

    // Unspecified counts as UTC when made local and as local when made UTC.
    const DateTime plain = DateTime::fromParts(2025, 1, 1, 12, 0, 0);
    // The same unspecified value moves in opposite directions: 12:00 + 3 h = 15:00 and 12:00 - 3 h
    // = 09:00.
    EXPECT_EQ(clock.toLocal(plain).hour(), 15);
    EXPECT_EQ(clock.toUtc(plain).hour(), 9);
}

TEST(WallClockClock, SystemClockReadsTheMachineClock) {
    SystemWallClock clock;
    // The reading is bracketed by two std::time calls, so no fixed date is needed. unixSeconds()
    // floors to whole seconds, which matches the unit of std::time.
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    const DateTime now = clock.utcNow();
    const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_EQ(now.kind, DateKind::Utc);
    EXPECT_GE(now.unixSeconds(), before);
    EXPECT_LE(now.unixSeconds(), after);
    // The time zone of the machine isn't known to the test, so the offset is held to a range of 14
    // hours either way.
    EXPECT_GE(clock.utcOffsetMinutes(), -14 * 60);
    EXPECT_LE(clock.utcOffsetMinutes(), 14 * 60);
    EXPECT_EQ(clock.localNow().kind, DateKind::Local);
}

}  // namespace
