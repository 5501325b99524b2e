#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// The one exception type of the engine and the game. A game operation that
// "raises an error with the message M" throws Error(M); the frame loop catches
// what escapes a callback, logs it and goes on.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
