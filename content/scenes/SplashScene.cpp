#include "foundation/scenes/SplashScene.hpp"
#include "content/services/ServicesScreens.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "ui/localization/LocalizationManager.hpp"

namespace content {
namespace {

// The first scene of the build: the splash screen, which moves on to the menu
// after its timer, and the localisation service, the reminders and the
// services' debug overlay, which stay for the run.
void buildSplash(engine::Scene& scene) {
    scene.createObject("Splash").addComponent<Game::SplashScene>();
    scene.createObject("Localization").addComponent<Game::LocalizationManager>();
    AddNotificationControl(scene);
    AddDebugOverlay(scene);
}

const bool registered = engine::SceneBuilders::add("Splash", buildSplash);

}  // namespace
}  // namespace content
