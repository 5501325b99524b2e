#pragma once
#include <functional>

#include "engine/core/Ref.hpp"
#include "engine/event/MainThreadQueue.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// Runs actions handed over by other threads on the main thread, a few per
// frame. It lives in the persistent scene from its first wake on; a second
// executer (in a later scene) destroys itself and the first keeps its queue.
//
// Any thread may call Run. Each frame's update takes at most RunsPerFrame of
// the actions queued so far, oldest first, and runs each exactly once. An
// action that throws is logged and ends that frame's runs: the actions behind
// it run from the next frame on, in order, and none is dropped.
class MainThreadExecuter final : public engine::Behaviour {
public:
    using Runnable = std::function<void()>;

    // The live executer, or nullptr when there is none (no error).
    static MainThreadExecuter* Instance();

    // Appends the action to the queue; safe from any thread.
    void Run(Runnable runnable);

    // Actions waiting; from any thread (a snapshot).
    std::size_t QueuedCount() const { return runnables.size(); }

    int RunsPerFrame = 5;

    MainThreadExecuter() = default;
    MainThreadExecuter(const MainThreadExecuter&) = delete;

    void onWake() override;
    void onUpdate() override;

private:
    static engine::Ref<MainThreadExecuter> instance;
    engine::MainThreadQueue runnables;
};

}  // namespace Game
