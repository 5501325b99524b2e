#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/event/Event.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

// A callback list wired in a scene or template (a button's click, a trigger's
// enter): stored entries, each a target, a registered method name and an
// optional fixed argument, called first and in order; then the listeners added
// at run time. add, remove and removeAll act on the run-time listeners only.
//
// A stored entry whose target is gone is skipped; one whose method is unknown
// or takes another argument gives an error log.
template <class... Args>
class CallbackList {
public:
    struct Entry {
        Ref<Component> target;
        std::string method;
        CallArg argument;
    };

    void addStored(Ref<Component> target, std::string method, CallArg argument = {}) {
        stored_.push_back({target, std::move(method), std::move(argument)});
    }
    const std::vector<Entry>& stored() const { return stored_; }
    // After instantiate: stored targets inside the copied hierarchy point at the copies.
    void remapReferences(const CloneMap& map) {
        for (Entry& e : stored_) e.target = map.map(e.target);
    }
    std::size_t storedCount() const { return stored_.size(); }

    template <class... A>
    ListenerId add(A&&... listener) {
        return runtime_.add(std::forward<A>(listener)...);
    }
    template <class... A>
    bool remove(A&&... listener) {
        return runtime_.remove(std::forward<A>(listener)...);
    }
    void removeAll() { runtime_.clear(); }
    std::size_t runtimeCount() const { return runtime_.count(); }

    void invoke(Args... args) {
        for (std::size_t i = 0; i < stored_.size(); ++i) {
            const Entry entry = stored_[i];  // a callee may rewire the list
            Component* target = entry.target.get();
            if (!target) continue;
            const MethodInfo* m = target->type().findMethod(entry.method);
            bool called = false;
            if (m && !m->returnsRoutine) {
                try {
                    called = m->invoke(*target, entry.argument);
                } catch (const std::exception& e) {
                    log::exception(e, target);
                    called = true;
                }
            }
            if (!called)
                log::error("The method " + target->type().shortName + "." + entry.method +
                               " can't be called from a callback list.",
                           target);
        }
        runtime_.raise(args...);
    }

private:
    std::vector<Entry> stored_;
    Event<Args...> runtime_;
};

}  // namespace engine
