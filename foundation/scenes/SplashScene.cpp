/*
 * On start, hands TweenManager a delayed callback that loads the menu scene.
 */
#include "foundation/scenes/SplashScene.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/app/Constants.hpp"
#include "foundation/common/TweenManager.hpp"

ENGINE_REGISTER_TYPE(Game::SplashScene, "Game.SplashScene", engine::Behaviour) {}

namespace Game {

void SplashScene::onStart() {
    // The callback captures nothing, so it does not rely on this object still existing when it
    // runs.
    KX_Library::Common::TweenManager::TweenDelay(kSeconds, [] {
        engine::Engine::current().scenes().load(Constants::SceneName(Constants::Scenes::Menu),
                                                engine::LoadMode::Single);
    });
}

}  // namespace Game
