/*
 * Cuts the local time to midnight before converting to UTC; at UTC+7 that is 17:00 UTC the day
 * before.
 */
#include "economy/rewards/LocalDay.hpp"

#include "engine/host/Engine.hpp"
#include "engine/time/WallClock.hpp"

namespace Game {

std::int64_t TodayLocalMidnightFileTime() {
    const engine::WallClock& clock = engine::Engine::current().wallClock();
    return clock.toUtc(clock.localNow().date()).fileTime();
}

}  // namespace Game
