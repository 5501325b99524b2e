/*
 * Answers cooldown, calendar-day and first-game questions from the engine's wall clock. Cooldowns
 * compare UTC file times, while day changes compare local dates. The first-game date goes through
 * the profile helpers below and then a process-wide cache, which GetDateOfTheFirstGame alone
 * fills. The clock comes from the current engine, so these calls need one running.
 */
#include "foundation/time/TimeManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "foundation/profile/BaseProfile.hpp"

namespace Game {

bool TimeManager::dateTimeOfTheFirstGameLoaded = false;
engine::DateTime TimeManager::dateTimeOfTheFirstGame{};

namespace {

// --- stored values: every profile call of the first-game date is here ----------------
using Profile = BaseProfile;

bool hasFirstGameDate() { return Profile::HasKey(std::string(TimeManager::DateOfTheFirstGameKey)); }
void storeFirstGameDate(const engine::DateTime& date) {
    Profile::StoreValue(date, std::string(TimeManager::DateOfTheFirstGameKey));
}
std::optional<engine::DateTime> readFirstGameDate() {
    if (!hasFirstGameDate()) return std::nullopt;
    return Profile::ResolveValueWitoutDefault<engine::DateTime>(std::string(TimeManager::DateOfTheFirstGameKey));
}
// ---------------------------------------------------------------------------------------

using Wide = __int128;

const engine::WallClock& clock() { return engine::Engine::current().wallClock(); }

// cdStartTime + cooldown seconds, in ticks, without overflow.
Wide cooldownEnd(std::int64_t cdStartTime, std::int64_t cooldown) {
    // A large cooldown times the ticks per second can exceed 64 bits, so both operands are widened
    // before the arithmetic.
    return static_cast<Wide>(cdStartTime) + static_cast<Wide>(cooldown) * engine::DateTime::kTicksPerSecond;
}

engine::DateTime asLocal(const engine::DateTime& date) {
    return date.kind == engine::DateKind::Local ? date : clock().toLocal(date);
}

}  // namespace

std::int64_t TimeManager::CurrentFileTime() { return clock().utcNow().fileTime(); }

bool TimeManager::OnCoolDown(std::int64_t cdStartTime, std::int64_t cooldown) {
    return static_cast<Wide>(CurrentFileTime()) < cooldownEnd(cdStartTime, cooldown);
}

std::int32_t TimeManager::RemainingCooldawn(std::int64_t cdStartTime, std::int64_t cooldown) {
    // Division drops the fraction: 2.5 seconds left gives 2, and 0.5 left gives 0 while OnCoolDown
    // is still true. Test OnCoolDown, not a zero here, for the exact end.
    const Wide seconds = (cooldownEnd(cdStartTime, cooldown) - CurrentFileTime()) / engine::DateTime::kTicksPerSecond;
    constexpr Wide kMin = std::numeric_limits<std::int32_t>::min();
    constexpr Wide kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(seconds, kMin, kMax));
}

bool TimeManager::AnotherDay(std::int64_t cdStartTime) {
    // The largest stamp that still lands on kMaxTicks once the 1601 offset is added; clamping to
    // it also keeps that addition from overflowing.
    constexpr std::int64_t kMaxFileTime = engine::DateTime::kMaxTicks - engine::DateTime::kTicksTo1601;
    std::int64_t stamp = cdStartTime;
    if (stamp < 0 || stamp > kMaxFileTime) {
        engine::log::warning("TimeManager: the time stamp " + std::to_string(cdStartTime) + " is not a date");
        stamp = std::clamp<std::int64_t>(stamp, 0, kMaxFileTime);
    }
    const engine::DateTime then = clock().toLocal({stamp + engine::DateTime::kTicksTo1601, engine::DateKind::Utc});
    // Only a later date counts: a stamp from 23:59 is another day at 00:01, but a clock set back
    // to an earlier date gives false.
    return clock().localNow().date() > then.date();
}

std::int32_t TimeManager::GetHoursFromFirstGame() {
    const engine::DateTime first = GetDateOfTheFirstGame();
    const double hours = clock().utcNow().secondsSince(clock().toUtc(first)) / 3600.0;
    // Converting a non-finite or out-of-range double to an integer is undefined, so both cases are
    // dealt with before the cast.
    if (!std::isfinite(hours)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::trunc(hours), -2147483648.0, 2147483647.0));
}

engine::DateTime TimeManager::GetDateOfTheFirstGame() {
    // The key is checked before the cache on each call. The call that stores the date returns it
    // without filling the cache; the next one loads it from the profile.
    if (!hasFirstGameDate()) {
        const engine::DateTime now = clock().localNow();
        SaveDateOfTheFirstGame(now);
        return now;
    }
    if (!dateTimeOfTheFirstGameLoaded) {
        dateTimeOfTheFirstGame = LoadDateOfTheFirstGame();
        dateTimeOfTheFirstGameLoaded = true;
    }
    return dateTimeOfTheFirstGame;
}

void TimeManager::SaveDateOfTheFirstGame(const engine::DateTime& date) { storeFirstGameDate(date); }

engine::DateTime TimeManager::LoadDateOfTheFirstGame() {
    // The fallback to the current time is not written back to the profile, though
    // GetDateOfTheFirstGame caches it for the rest of the process.
    if (std::optional<engine::DateTime> stored = readFirstGameDate(); stored && stored->valid())
        return asLocal(*stored);
    return clock().localNow();
}

}  // namespace Game
