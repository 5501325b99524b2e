#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/WallClock.hpp"

namespace Game::GlobalComponent {

// The round-trip date text: "yyyy-MM-ddTHH:mm:ss.fffffff" with seven fraction
// digits, then "Z" for a UTC date, the local offset ("+03:00", "-05:30") for a
// local date, and nothing for an unspecified one.
std::string FormatRoundTripDate(const engine::DateTime& date, int localOffsetMinutes);

// Reads that text back. The fraction may have 1 to 7 digits or be absent; the
// zone may be "Z" (a UTC date), an offset "+hh:mm", "+hhmm" or "+hh" (the
// instant is converted to local time with `localOffsetMinutes`, giving a local
// date), or absent (an unspecified date). Empty for anything else, including
// dates outside 0001-01-01 .. 9999-12-31.
std::optional<engine::DateTime> ParseRoundTripDate(std::string_view text, int localOffsetMinutes);

// The local time offset of the running engine's wall clock; 0 without an engine.
int CurrentUtcOffsetMinutes();

}  // namespace Game::GlobalComponent
