#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// The longest piece of a user's input that a message quotes.
inline constexpr std::size_t kEchoedLength = 60;

// `text` as a message quotes it: whole when it is short; else its first
// kEchoedLength bytes (never cutting a UTF-8 character) followed by
// "... (N bytes)", so a huge or endless input never floods one line.
std::string echoed(std::string_view text);

}  // namespace app
