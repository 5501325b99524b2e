#pragma once
#include <cstdint>
#include <memory>

namespace Game {

namespace detail {
// True when `hostKey` names the running engine host; otherwise sets it to the
// running host and returns false.
bool StillCurrentHost(std::uint64_t& hostKey);
}  // namespace detail

// A class-wide value that belongs to the running engine host: each host (a
// run of the game, a test) starts from a value-initialised T. Main thread only.
template <class T>
class HostValue {
public:
    T& Get() {
        if (!detail::StillCurrentHost(hostKey_) || !value_) value_ = std::make_unique<T>();
        return *value_;
    }

private:
    std::unique_ptr<T> value_;
    std::uint64_t hostKey_ = 0;
};

}  // namespace Game
