/*
 * Passes actions from other threads to the main thread: Run pushes onto a shared queue, and the
 * live executer's update drains a limited number per frame.
 */
#include "foundation/app/MainThreadExecuter.hpp"

#include <utility>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace Game {

engine::Ref<MainThreadExecuter> MainThreadExecuter::instance;

MainThreadExecuter* MainThreadExecuter::Instance() { return instance.get(); }

void MainThreadExecuter::Run(Runnable runnable) { runnables.push(std::move(runnable)); }

void MainThreadExecuter::onWake() {
    // The comparison with this keeps the recorded executer from destroying itself should it wake
    // again.
    if (instance.alive() && instance.get() != this) {
        gameObject().world().destroy(gameObject());
        return;
    }
    gameObject().world().markPersistent(gameObject());
    instance = engine::Ref<MainThreadExecuter>(this);
}

void MainThreadExecuter::onUpdate() {
    // Only the live executer drains: a duplicate waiting for its destroy does not.
    if (instance.get() != this) return;
    // With 12 actions waiting and the default limit of 5, three frames run 5, 5 and 2.
    runnables.drain(RunsPerFrame);
}

}  // namespace Game
