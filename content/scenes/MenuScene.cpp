#include "engine/math/Vec2.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "content/services/ServicesScreens.hpp"
#include "foundation/app/Constants.hpp"
#include "foundation/scenes/AsyncSceneLoader.hpp"
#include "foundation/scenes/LoadSceneController.hpp"
#include "ui/localization/LocalizedText.hpp"
#include "world/benchmark/PerformanceDetectingManager.hpp"

namespace content {
namespace {

engine::RectTransform& rectOf(engine::GameObject& o) { return static_cast<engine::RectTransform&>(o.transform()); }

// The main menu: the gate to the first-run benchmark, a screen canvas "UI" with the main panel and its play button.
// The button's click is wired to the controller on the same object, which
// switches to the game half a second later through the asynchronous loader.
// The menu's other pages come with the interface.
void buildMenu(engine::Scene& scene) {
    // First, so that its first frame comes before the menu's own: until the
    // benchmark has run, the menu goes on to it.
    engine::GameObject& gate = scene.createObject("PerformanceDetectingManager", true);
    Game::LoadSceneController& toBenchmark = gate.addComponent<Game::LoadSceneController>();
    toBenchmark.SceneToLoad = Game::Constants::Scenes::PerformanceDetecting;
    gate.addComponent<Game::PerformanceDetectingManager>();

    engine::GameObject& ui = scene.createObject("UI", true);
    ui.addComponent<engine::Canvas>();

    engine::GameObject& panel = ui.createChild("MainPanel", true);
    engine::RectTransform& panelRect = rectOf(panel);
    panelRect.setAnchorMin({0.0f, 0.0f});
    panelRect.setAnchorMax({1.0f, 1.0f});
    panelRect.setSizeDelta({0.0f, 0.0f});

    engine::GameObject& play = panel.createChild("PlayButton", true);
    rectOf(play).setSizeDelta({360.0f, 120.0f});
    rectOf(play).setAnchoredPosition({0.0f, -200.0f});
    engine::Image& face = play.addComponent<engine::Image>();
    engine::Button& button = play.addComponent<engine::Button>();
    button.targetGraphic = &face;
    engine::GameObject& label = play.createChild("Label", true);
    engine::Text& text = label.addComponent<engine::Text>();
    text.text = "PLAY";
    text.raycastTarget = false;
    label.addComponent<Game::LocalizedText>();

    Game::AsyncSceneLoader& loader = play.addComponent<Game::AsyncSceneLoader>();
    Game::LoadSceneController& toGame = play.addComponent<Game::LoadSceneController>();
    toGame.SceneToLoad = Game::Constants::Scenes::Game;
    toGame.Delay = 0.5f;
    toGame.Loader = &loader;
    button.onClick.addStored(engine::Ref<engine::Component>(&toGame), "Load");

    AddMenuServicePanels(ui);
}

const bool registered = engine::SceneBuilders::add("Menu", buildMenu);

}  // namespace
}  // namespace content
