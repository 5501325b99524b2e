#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.hpp"

namespace app {

// A recorded input script: what a player's fingers did, as JSON.
//
//   {
//     "scene": "Game",               optional; times count from the first frame of this scene
//     "end": 30,                     optional; the run stops this many seconds in
//     "events": [
//       { "at": 0.5, "touch": "JumpButton" },                         a tap on a widget
//       { "at": 1.0, "touch": "MoveStick", "drag": [0, 80], "hold": 2 },  press, move, hold, lift
//       { "at": 1.0, "axis": "Horizontal", "value": 0.5, "hold": 1 },   a virtual axis value
//       { "at": 3.0, "button": "Jump", "hold": 0.2 }                    a virtual button press
//     ]
//   }
//
// Each event has "at" (seconds, at least 0) and exactly one of "touch" (a
// widget's name, or its path with "/"), "axis" or "button" (a virtual input
// name). "hold" (seconds, at least 0) is how long a finger or button stays
// down (default: until the next frame) or an axis keeps its value before it
// returns to 0 (default: it keeps it). "drag" (touch only) moves the finger,
// in the frame after it went down, by [x, y] pixels from the widget's centre;
// "value" (axis only, required) is in [-1, 1]. Nothing else is accepted.
// A "button" that is no registered virtual button presses the key of that
// name, as the engine spells keys ("L", "Escape", "Alpha1"), "Back" being the
// device's back key: { "at": 9, "button": "L" } leaves the game for the menu.
struct InputScriptEvent {
    enum class Kind { Touch, Axis, Button };
    Kind kind = Kind::Touch;
    float at = 0.0f;
    std::optional<float> hold;
    std::string name;                  // the widget, axis or button
    std::optional<engine::Vec2> drag;  // touch only
    float value = 0.0f;                // axis only
    int line = 0;                      // of the event's object in the script
    std::string member;                // the event's member naming its target, e.g. "events[2].touch"
};

struct InputScript {
    std::string scene = "Game";
    int sceneLine = 0;  // of its member, 0 when the default
    std::optional<float> end;
    std::vector<InputScriptEvent> events;  // ordered by `at`; equal times keep the script's order
};

// Where a script is at fault: the line (1-based; the enclosing object's line
// for a missing member) and the member ("events[2].at", "" for the whole text).
struct InputScriptFault {
    int line = 0;
    std::string member;
    std::string problem;

    // "line 7, member 'events[2].at': must be ..." (or "line 3: ..." without a member).
    std::string text() const;
};

// The largest script accepted, in bytes.
inline constexpr std::size_t kMaxInputScriptBytes = 4u << 20;

// The script in `text`, or nullopt with its fault (the first one found: the
// events in order, each event's members in a fixed order).
std::optional<InputScript> parseInputScript(std::string_view text, InputScriptFault& fault);

// The same for a file; a file that cannot be read or is too large is a fault
// of line 0. `fault.text()` is prefixed with nothing: the caller names the file.
std::optional<InputScript> loadInputScript(const std::filesystem::path& file, InputScriptFault& fault);

}  // namespace app
