#pragma once
#include <cstdint>

namespace engine {

// Removal token of one listener of an event. Tokens are unique for the whole
// run, so a token of one event never removes a listener of another.
struct ListenerId {
    std::uint64_t value = 0;  // 0: no listener (a refused add)

    explicit operator bool() const { return value != 0; }
    friend bool operator==(ListenerId, ListenerId) = default;
};

}  // namespace engine
