/*
 * Keeps a list of pending calls and invokes those whose time has come when run() is called.
 * Scheduling looks the method up once and stores it with an absolute due time and a growing id.
 * Cancelling only marks a call; run() is where marked, finished and orphaned calls are erased.
 * due_ is a working list that run() refills on each pass.
 */
#include "engine/routine/DelayedCalls.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/time/Time.hpp"

namespace engine {

DelayedCalls::DelayedCalls(Time& time) : time_(time) {
    calls_.reserve(kRoom);
    due_.reserve(kRoom);
}

// Methods that return a routine or have a nonzero argKind are refused like unknown names, since
// run() invokes with a default CallArg.
const MethodInfo* DelayedCalls::resolve(Behaviour& target, std::string_view method) const {
    const MethodInfo* m = target.type().findMethod(method);
    if (!m || m->returnsRoutine || m->argKind != 0) {
        log::error(
            "Trying to Invoke method: " + target.type().shortName + "." + std::string(method) + " couldn't be called.",
            &target);
        return nullptr;
    }
    return m;
}

void DelayedCalls::schedule(Behaviour& target, std::string_view method, float delay, float rate) {
    const MethodInfo* m = resolve(target, method);
    if (!m) return;
    Call c;
    c.target = Ref<Behaviour>(&target);
    c.targetKey = c.target.key();
    c.method = m;
    // A negative delay counts as 0: at time 10, a delay of -2 is due at 10 and one of 1.5 at 11.5.
    c.due = time_.now() + std::max(delay, 0.0f);
    c.rate = rate;
    c.id = nextId_++;
    calls_.push_back(c);
}

void DelayedCalls::callLater(Behaviour& target, std::string_view method, float delay) {
    schedule(target, method, delay, 0.0f);
}

void DelayedCalls::callRepeating(Behaviour& target, std::string_view method, float firstDelay, float rate) {
    // Written as a negation so that a NaN rate also takes this branch.
    if (!(rate > 0.0f)) {
        // A repeat rate of zero or less would run every update for ever; it runs once.
        schedule(target, method, firstDelay, 0.0f);
        return;
    }
    schedule(target, method, firstDelay, rate);
}

void DelayedCalls::cancel(const Behaviour& target, std::string_view method) {
    const std::uint64_t key = Ref<const Behaviour>(&target).key();
    // The entry stays in calls_, and in count(), until the next run() ends. The mark also stops a
    // call that the current pass has already collected.
    for (Call& c : calls_)
        if (c.targetKey == key && c.method->name == method) c.cancelled = true;
}

void DelayedCalls::cancel(const Behaviour& target) {
    const std::uint64_t key = Ref<const Behaviour>(&target).key();
    for (Call& c : calls_)
        if (c.targetKey == key) c.cancelled = true;
}

bool DelayedCalls::isPending(const Behaviour& target, std::string_view method) const {
    const std::uint64_t key = Ref<const Behaviour>(&target).key();
    for (const Call& c : calls_)
        if (c.targetKey == key && !c.cancelled && c.method->name == method) return true;
    return false;
}

bool DelayedCalls::isPending(const Behaviour& target) const {
    const std::uint64_t key = Ref<const Behaviour>(&target).key();
    for (const Call& c : calls_)
        if (c.targetKey == key && !c.cancelled) return true;
    return false;
}

void DelayedCalls::run() {
    const float now = time_.now();
    // Calls scheduled while this pass runs have ids past `last` and wait for the next pass.
    const std::uint64_t last = nextId_ - 1;
    due_.clear();
    for (const Call& c : calls_)
        if (!c.cancelled && c.id <= last && c.due <= now) due_.emplace_back(c.due, c.id);
    // Earliest due first; equal times in scheduling order.
    std::sort(due_.begin(), due_.end());
    for (const auto& due : due_) {
        const std::uint64_t id = due.second;
        // Looked up by id each time, because an invoked method may schedule calls and so move the
        // elements of calls_.
        auto it = std::find_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
        if (it == calls_.end() || it->cancelled) continue;
        Behaviour* target = it->target.get();
        if (!target) {
            it->cancelled = true;
            continue;
        }
        const MethodInfo* method = it->method;
        // The entry is updated before the invoke, as `it` may dangle afterwards. A repeating
        // method can thus also cancel itself.
        if (it->rate > 0.0f) {
            // Next due time from the scheduled one; at most one call per pass.
            it->due += it->rate;
            // Missed repeats are dropped. With due 1.0 and rate 0.5, a pass at 1.2 gives 1.5, but
            // a pass at 2.3 gives 2.8.
            if (it->due <= now) it->due = now + it->rate;
        } else {
            it->cancelled = true;
        }
        try {
            method->invoke(*target, CallArg{});
        } catch (const std::exception& e) {
            log::exception(e, target);
        }
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

}  // namespace engine
