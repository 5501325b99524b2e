/*
 * Keeps a list of callbacks under each object's handle key, runs a list from its end when asked,
 * and then empties it. Equality between events decides whether a registration is refused, so it
 * compares the stored operation and target, or an identity number where a callable cannot be
 * compared. A callback that throws is logged and does not stop the rest.
 */
#include "foundation/pools/PoolEventProcessor.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.hpp"

namespace Game::GlobalComponent {
namespace {

// C++ exceptions carry no stack trace; the log line says where the walk was.
std::string whereText(const engine::GameObject& gameObject) {
    return "  at PoolEventProcessor.InvokeBeforeReturnToPoolEvents (" + std::string(gameObject.name()) + ")";
}

}  // namespace

std::uint64_t PoolEventProcessor::PoolEvent::nextIdentity() {
    // Raised before use, so the first identity is 1 and 0 stays the value of events that carry
    // none.
    static std::uint64_t next = 0;
    return ++next;
}

bool operator==(const PoolEventProcessor::PoolEvent& a, const PoolEventProcessor::PoolEvent& b) {
    if (!a.invoke_ || !b.invoke_) return !a.invoke_ && !b.invoke_;
    if (a.invoke_ != b.invoke_) return false;
    // std::function offers no comparison between two callables, so the number stands in; copying
    // an event copies it, which makes copies equal.
    if (!a.same_) return a.identity_ == b.identity_;
    return a.target_.key() == b.target_.key() && a.same_(a, b);
}

PoolEventProcessor::PoolEventProcessor() : beforeReturnToPoolEvent(&memory_) {}

bool PoolEventProcessor::AddBeforeReturnToPoolEvent(engine::GameObject& gameObject, PoolEvent poolEvent) {
    std::vector<PoolEvent>& list = beforeReturnToPoolEvent[engine::Ref<engine::GameObject>(&gameObject).key()];
    if (std::find(list.begin(), list.end(), poolEvent) != list.end()) return false;
    list.push_back(std::move(poolEvent));
    return true;
}

void PoolEventProcessor::InvokeBeforeReturnToPoolEvents(engine::GameObject& gameObject) {
    const auto it = beforeReturnToPoolEvent.find(engine::Ref<engine::GameObject>(&gameObject).key());
    if (it == beforeReturnToPoolEvent.end() || it->second.empty()) return;
    // This reference survives additions for other objects, because a rehash of an unordered_map
    // leaves its elements in place.
    std::vector<PoolEvent>& list = it->second;
    for (std::size_t visited = 0; visited < list.size(); ++visited) {
        const std::size_t index = list.size() - 1 - visited;
        // A copy: the callback may add to the list and so move its storage.
        const PoolEvent callback = list[index];
        if (callback.missing()) continue;
        try {
            callback(gameObject);
        } catch (const std::exception& e) {
            engine::log::error(std::string(e.what()) + "\n" + whereText(gameObject), &gameObject);
        } catch (...) {
            engine::log::error("A value that is not an exception was thrown\n" + whereText(gameObject), &gameObject);
        }
    }
    list.clear();
}

std::size_t PoolEventProcessor::CountFor(const engine::GameObject& gameObject) const {
    // Uses find, so asking about an object creates no list for it.
    const auto it = beforeReturnToPoolEvent.find(
        engine::Ref<engine::GameObject>(const_cast<engine::GameObject*>(&gameObject)).key());
    return it == beforeReturnToPoolEvent.end() ? 0 : it->second.size();
}

}  // namespace Game::GlobalComponent
