/*
 * Load schedules DelayLoad by name, and DelayLoad reads the target scene, the loader and the menu
 * state only when it runs, so changes made during the delay still count.
 */
#include "foundation/scenes/LoadSceneController.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/app/MApplication.hpp"

ENGINE_REGISTER_TYPE(Game::LoadSceneController, "Game.LoadSceneController", engine::Behaviour) {
    t.method("Load", &Game::LoadSceneController::Load);
    t.method("DelayLoad", &Game::LoadSceneController::DelayLoad);
}

namespace Game {

// The string has to stay equal to the name DelayLoad is registered under above.
void LoadSceneController::Load() { callLater("DelayLoad", Delay); }

void LoadSceneController::DelayLoad() {
    const std::string scene = Constants::SceneName(SceneToLoad);
    if (AsyncSceneLoader* loader = Loader.get()) {
        loader->LoadScene(scene);
        return;
    }
    if (MenuState != Constants::MenuState::None) MApplication::SetMenuState(MenuState);
    engine::Engine::current().scenes().load(scene, engine::LoadMode::Single);
}

}  // namespace Game
