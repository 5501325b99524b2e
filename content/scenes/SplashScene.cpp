#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/scenes/SplashScene.hpp"

namespace content {
namespace {

// The first scene of the build: the splash screen, which moves on to the menu
// after its timer.
void buildSplash(engine::Scene& scene) { scene.createObject("Splash").addComponent<Game::SplashScene>(); }

const bool registered = engine::SceneBuilders::add("Splash", buildSplash);

}  // namespace
}  // namespace content
