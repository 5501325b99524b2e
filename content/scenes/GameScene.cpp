#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/scenes/LoadSceneDemo.hpp"

namespace content {
namespace {

// The game scene. The city, the hero and the game screens come with their
// subsystems; for now it holds the scene loader's sample, which goes back to
// the menu behind the default transition when L is pressed.
void buildGame(engine::Scene& scene) {
    engine::GameObject& root = scene.createObject("Game");
    root.addComponent<KX_Library::Common::LoadSceneDemo>().sceneName = "Menu";
}

const bool registered = engine::SceneBuilders::add("Game", buildGame);

}  // namespace
}  // namespace content
