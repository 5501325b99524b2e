#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Object.hpp"
#include "engine/event/ListenerList.hpp"

namespace engine {

// An event-channel asset: a named signal shared by scene objects that know only
// the asset. Unlike Event, a raise calls the newest listener first, so the
// listener that registered last answers first, and it follows the list as the
// listeners change it: one unregistered before its turn (by an earlier answer)
// is not called, one registered during the raise answers from the next raise,
// and nobody answers twice. Add, remove, dead owners and exceptions are as in
// Event.
template <class... Args>
class EventChannel : public Object, public detail::ListenerList<Args...> {
public:
    explicit EventChannel(std::string name = {}) : name_(std::move(name)) {}

    std::string_view name() const override { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Calls every listener registered when the raise began and still
    // registered at its turn, newest first.
    void raise(Args... args) { this->raiseLiveNewestFirst(args...); }
    void operator()(Args... args) { raise(args...); }

private:
    std::string name_;
};

}  // namespace engine
