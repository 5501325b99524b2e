#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"

namespace content {
namespace {

// The main menu. Its screens come with the interface.
void buildMenu(engine::Scene& scene) { scene.createObject("Menu"); }

const bool registered = engine::SceneBuilders::add("Menu", buildMenu);

}  // namespace
}  // namespace content
