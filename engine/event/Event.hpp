#pragma once
#include "engine/event/ListenerList.hpp"

namespace engine {

// A multicast event: listeners are called in the order they were added.
//
//   Event<int> changed;
//   changed.add(*this, &Hud::onChanged);              // member of an Object, removable by value
//   ListenerId id = changed.add([](int v) { ... });  // callable, removable by token
//   changed.raise(3);
//
// add allows duplicates; remove takes out the last equal listener; assign
// replaces all. A raise sees the listeners as they were when it began (see
// ListenerList for the snapshot, dead-owner and exception rules).
template <class... Args>
class Event : public detail::ListenerList<Args...> {
public:
    // Calls every listener, oldest first.
    void raise(Args... args) { this->raiseSnapshot(false, args...); }
    void operator()(Args... args) { raise(args...); }
};

}  // namespace engine
