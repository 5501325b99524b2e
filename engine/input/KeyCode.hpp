#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The keys the game and its developer tools read. The phone's back key arrives
// as Escape (see kBackKey), so "back" and "escape" are one key to the game.
enum class KeyCode : std::uint8_t {
    None = 0,  // no key: never held; the default of settable keys such as the kill key
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadMinus,
    KeypadPlus,
    KeypadPeriod,
    KeypadEnter,
    Escape,
    Space,
    Return,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count  // number of codes, not a key
};

// The device back key (Android) is delivered as Escape.
inline constexpr KeyCode kBackKey = KeyCode::Escape;

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// True for a real key: not None and below Count.
constexpr bool isKey(KeyCode k) { return k != KeyCode::None && static_cast<int>(k) < kKeyCodeCount; }

// The enumerator's spelling ("A", "Alpha0", "KeypadMinus", "F12", "None");
// empty for a value outside the enumeration.
std::string_view keyName(KeyCode k);

// The key spelled exactly as keyName gives it (settings store keys by name);
// nullopt for an unknown spelling.
std::optional<KeyCode> keyFromName(std::string_view name);

}  // namespace engine
