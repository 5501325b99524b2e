#pragma once
#include <cstdint>

namespace Game {

// Today's local midnight on the device clock, as a file time (100-nanosecond
// ticks since 1601-01-01 UTC): the stamp the daily offers store for "the day
// of the last claim or draw".
std::int64_t TodayLocalMidnightFileTime();

}  // namespace Game
