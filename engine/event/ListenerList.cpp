/*
 * Holds the token counter that the ListenerList instantiations share, and their logging.
 */
#include "engine/event/ListenerList.hpp"

#include <atomic>
#include <string>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"

namespace engine::detail {

ListenerId nextListenerId() {
    // Starts at 1 because 0 means a refused add. Relaxed order is enough: the increment stays
    // atomic and guards no other data.
    static std::atomic<std::uint64_t> next{1};
    return ListenerId{next.fetch_add(1, std::memory_order_relaxed)};
}

void reportListenerException(const std::exception& e, const Object* owner) { log::exception(e, owner); }

void reportUnknownListenerException(const Object* owner) {
    log::exception(Error("An event listener threw an exception that is not a std::exception"), owner);
}

void reportRefusedListener(const char* why) { log::error(std::string("Event listener not added: ") + why); }

}  // namespace engine::detail
