/*
 * Runs one named waiting sequence per component: a new call replaces the running one, and the
 * callback fires while the panel is still shown.
 */
#include "world/quality/WaitingPanelController.hpp"

#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::WaitingPanelController, "Game.WaitingPanelController", engine::Behaviour) {}

namespace {
constexpr const char* kWaitingRoutine = "Waiting";
}

void WaitingPanelController::StartWaiting(std::function<void()> callback) {
    // A sequence stopped during its first two seconds does not get to run its callback.
    stopRoutine(kWaitingRoutine);
    startRoutine(Waiting(std::move(callback)), kWaitingRoutine);
}

engine::Routine WaitingPanelController::Waiting(std::function<void()> callback) {
    if (engine::GameObject* panel = PanelWaiting.get()) panel->setActive(true);
    co_await engine::WaitRealSeconds{2.0f};
    if (callback) callback();
    co_await engine::WaitRealSeconds{1.0f};
    // The panel is looked up again here, since it may have been destroyed during the waits.
    if (engine::GameObject* panel = PanelWaiting.get()) panel->setActive(false);
}

}  // namespace Game
