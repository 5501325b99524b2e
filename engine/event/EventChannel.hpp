#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Object.hpp"
#include "engine/event/ListenerList.hpp"

namespace engine {

// An event-channel asset: a named signal shared by scene objects that know only
// the asset. Unlike Event, a raise calls the newest listener first, so the
// listener that registered last answers first. Add, remove and the snapshot
// rules are those of Event.
template <class... Args>
class EventChannel : public Object, public detail::ListenerList<Args...> {
public:
    explicit EventChannel(std::string name = {}) : name_(std::move(name)) {}

    std::string_view name() const override { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Calls every listener, newest first.
    void raise(Args... args) { this->raiseListeners(true, args...); }
    void operator()(Args... args) { raise(args...); }

private:
    std::string name_;
};

}  // namespace engine
