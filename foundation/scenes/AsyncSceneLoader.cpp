/*
 * LoadScene marks the request and starts a routine that waits, requests the load and copies its
 * progress into a field once a frame until the load is done.
 */
#include "foundation/scenes/AsyncSceneLoader.hpp"

#include <memory>
#include <utility>

#include "engine/host/Engine.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/SceneManager.hpp"

ENGINE_REGISTER_TYPE(Game::AsyncSceneLoader, "Game.AsyncSceneLoader", engine::Behaviour) {
    t.method("LoadScene", &Game::AsyncSceneLoader::LoadScene);
}

namespace Game {

void AsyncSceneLoader::LoadScene(std::string scene) {
    loading = true;
    progress = 0.0f;
    startRoutine(Loading(std::move(scene)));
}

engine::Routine AsyncSceneLoader::Loading(std::string scene) {
    co_await engine::WaitSeconds{0.5f};
    const std::shared_ptr<engine::SceneOperation> load =
        engine::Engine::current().scenes().loadAsync(scene, engine::LoadMode::Single);
    for (;;) {
        // A null operation ends the routine the same way as a finished one. progress keeps the
        // last value polled, so it can stop short of 1.
        if (!load || load->isDone()) {
            loading = false;
            co_return;
        }
        progress = load->progress();
        co_await engine::NextFrame{};
    }
}

}  // namespace Game
