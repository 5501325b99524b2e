#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.hpp"

namespace engine {

class Behaviour;
class Time;
struct MethodInfo;

// Calls of registered methods by name after a delay, once or repeating, in
// scaled time. They run in the update phase, after the behaviours' updates,
// never inside the call that scheduled them (a delay of 0 runs in the next
// pass). They survive disabling and deactivation; destroying the behaviour or
// cancelling removes them. A repeating call runs at most once per update.
class DelayedCalls {
public:
    explicit DelayedCalls(Time& time);

    // An unknown method name gives an error log and schedules nothing.
    void callLater(Behaviour& target, std::string_view method, float delay);
    void callRepeating(Behaviour& target, std::string_view method, float firstDelay, float rate);
    void cancel(const Behaviour& target, std::string_view method);
    void cancel(const Behaviour& target);
    bool isPending(const Behaviour& target, std::string_view method) const;
    bool isPending(const Behaviour& target) const;

    // Runs the calls that are due (host, update phase).
    void run();
    std::size_t count() const { return calls_.size(); }

private:
    // Calls pending at once without growing the lists (more still fit).
    static constexpr std::size_t kRoom = 64;

    struct Call {
        Ref<Behaviour> target;
        std::uint64_t targetKey = 0;
        const MethodInfo* method = nullptr;
        float due = 0.0f;
        float rate = 0.0f;  // > 0: repeating
        std::uint64_t id = 0;
        bool cancelled = false;
    };
    const MethodInfo* resolve(Behaviour& target, std::string_view method) const;
    void schedule(Behaviour& target, std::string_view method, float delay, float rate);

    Time& time_;
    std::vector<Call> calls_;
    std::vector<std::pair<float, std::uint64_t>> due_;  // (due time, call id)
    std::uint64_t nextId_ = 1;
    std::uint64_t lastRunId_ = 0;
};

}  // namespace engine
