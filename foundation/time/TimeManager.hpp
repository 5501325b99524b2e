#pragma once
#include <cstdint>
#include <string_view>

#include "engine/scene/Behaviour.hpp"
#include "engine/time/WallClock.hpp"

namespace Game {

// Date helpers on the device clock: cooldowns, "has the calendar day changed"
// for daily offers, and the hours since the first game.
//
// Time stamps are file times: 100-nanosecond ticks since 1601-01-01 00:00 UTC
// (the current local time converted to UTC). Cooldowns are whole seconds.
// Used only through its static members.
class TimeManager : public engine::Behaviour {
public:
    static constexpr std::string_view DateOfTheFirstGameKey = "RetentionDateOfTheFirstGame";

    // A cache of the stored first-game date, filled on the first read; it
    // lives for the process (a date stored later is seen at the next start).
    static bool dateTimeOfTheFirstGameLoaded;
    static engine::DateTime dateTimeOfTheFirstGame;

    // Now as a file time: the stamp callers store.
    static std::int64_t CurrentFileTime();

    // True while now is before cdStartTime + cooldown seconds.
    static bool OnCoolDown(std::int64_t cdStartTime, std::int64_t cooldown);
    // Whole seconds left (toward zero), negative once the cooldown is over;
    // clamped to the 32-bit range.
    static std::int32_t RemainingCooldawn(std::int64_t cdStartTime, std::int64_t cooldown);
    // True when today's local date is later than the local date of the stamp.
    // A stamp outside the calendar counts as its nearest end (logged).
    static bool AnotherDay(std::int64_t cdStartTime);

    // Whole hours from the first-game date to now (toward zero).
    static std::int32_t GetHoursFromFirstGame();
    // The first-game date as local time: stored with the current time on the
    // first query of a fresh profile, then read from the cache.
    static engine::DateTime GetDateOfTheFirstGame();
    static void SaveDateOfTheFirstGame(const engine::DateTime& date);
    // The stored date, or the current time when none can be read.
    static engine::DateTime LoadDateOfTheFirstGame();
};

}  // namespace Game
