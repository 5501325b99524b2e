/*
 * Translates key codes to their spellings and back through one table indexed by the code's number,
 * so both directions agree.
 */
#include "engine/input/KeyCode.hpp"

#include <array>

namespace engine {
namespace {

// Entry i names the key numbered i, so the order must follow the enumeration; surplus names fail
// to compile, but too few leave empty views at the end.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "Keypad0",
    "Keypad1",
    "Keypad2",
    "Keypad3",
    "Keypad4",
    "Keypad5",
    "Keypad6",
    "Keypad7",
    "Keypad8",
    "Keypad9",
    "KeypadMinus",
    "KeypadPlus",
    "KeypadPeriod",
    "KeypadEnter",
    "Escape",
    "Space",
    "Return",
    "Tab",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "UpArrow",
    "DownArrow",
    "LeftArrow",
    "RightArrow",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
};

// A missing or extra name would shift every later one; the spot checks pin the alignment.
static_assert(kNames[static_cast<int>(KeyCode::Z)] == "Z");
static_assert(kNames[static_cast<int>(KeyCode::Keypad9)] == "Keypad9");
static_assert(kNames[static_cast<int>(KeyCode::Tab)] == "Tab");
// F12 is the last key, so a name missing anywhere above leaves this entry empty and stops the
// build.
static_assert(kNames[static_cast<int>(KeyCode::F12)] == "F12");

}  // namespace

std::string_view keyName(KeyCode k) {
    const int i = static_cast<int>(k);
    // The enum's byte can hold Count or more, which would index past the table.
    if (i < 0 || i >= kKeyCodeCount) return {};
    return kNames[static_cast<std::size_t>(i)];
}

// Exact, case-sensitive linear search: "a" gives nullopt, while "None" succeeds with
// KeyCode::None, so success alone does not mean a real key.
std::optional<KeyCode> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

}  // namespace engine
