/*
 * Assembles the benchmark scene and hands its parts to one coordinating component, which holds
 * references to the test groups, the result panel, the two scene loaders and the text and bar that
 * show progress. The interface, loaders, crate and tests are made first, because the coordinator
 * is wired to them at the end. The panel's two buttons call back into the coordinator by method
 * name. A constant at the bottom registers the builder under the scene's name.
 */
#include "engine/math/Vec2.hpp"
#include "engine/render/Primitive.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/app/Constants.hpp"
#include "foundation/scenes/LoadSceneController.hpp"
#include "world/benchmark/CPUTest.hpp"
#include "world/benchmark/FpsTest.hpp"
#include "world/benchmark/InstantiateTest.hpp"
#include "world/benchmark/PerformanceDetecting.hpp"

namespace content {
namespace {

// The cast is unchecked, so the object must really carry a RectTransform; the ones passed here are
// created with the extra true argument.
engine::RectTransform& rectOf(engine::GameObject& o) { return static_cast<engine::RectTransform&>(o.transform()); }

// The position is the anchored one, relative to the parent: the percentage is placed at y 60 and
// the memory line at y -80, either side of the bar.
engine::Text& addText(engine::GameObject& parent, const char* name, const char* text, engine::Vec2 at) {
    engine::GameObject& o = parent.createChild(name, true);
    rectOf(o).setSizeDelta({600.0f, 80.0f});
    rectOf(o).setAnchoredPosition(at);
    engine::Text& t = o.addComponent<engine::Text>();
    t.text = text;
    // The text takes no pointer hits, so a label lying over a button does not catch the click
    // meant for it.
    t.raycastTarget = false;
    return t;
}

engine::Button& addButton(engine::GameObject& parent, const char* name, const char* label, engine::Vec2 at) {
    engine::GameObject& o = parent.createChild(name, true);
    rectOf(o).setSizeDelta({360.0f, 120.0f});
    rectOf(o).setAnchoredPosition(at);
    engine::Image& face = o.addComponent<engine::Image>();
    engine::Button& button = o.addComponent<engine::Button>();
    // The image on the same object is the graphic the button acts on, so it has to be added before
    // this line.
    button.targetGraphic = &face;
    addText(o, "Label", label, {0.0f, 0.0f});
    return button;
}

// The first-run benchmark: the processor test alone, then the frame-rate and
// object-creation tests together over a few spinning crates, with the
// progress bar, the memory line and the result panel of a device that scores
// too low (play anyway, or the bonus game: the game itself).
void buildPerformanceDetecting(engine::Scene& scene) {
    engine::GameObject& ui = scene.createObject("UI", true);
    ui.addComponent<engine::Canvas>();

    engine::GameObject& barObject = ui.createChild("ProgressBar", true);
    rectOf(barObject).setSizeDelta({800.0f, 40.0f});
    engine::Slider& bar = barObject.addComponent<engine::Slider>();
    // The bar only displays progress, so the player must not be able to drag it.
    bar.setInteractable(false);
    engine::Text& percent = addText(ui, "ProgressText", "0%", {0.0f, 60.0f});
    engine::Text& memory = addText(ui, "Memory", "", {0.0f, -80.0f});

    engine::GameObject& panel = ui.createChild("ResultPanel", true);
    // Anchors at opposite corners with a zero size delta stretch the panel over the whole parent,
    // whatever the screen size.
    rectOf(panel).setAnchorMin({0.0f, 0.0f});
    rectOf(panel).setAnchorMax({1.0f, 1.0f});
    rectOf(panel).setSizeDelta({0.0f, 0.0f});
    panel.addComponent<engine::Image>();
    addText(panel, "Message", "YOUR DEVICE IS TOO WEAK", {0.0f, 200.0f});
    engine::Button& anyway = addButton(panel, "PlayAnyway", "PLAY ANYWAY", {-220.0f, -100.0f});
    engine::Button& bonus = addButton(panel, "PlayBonusGame", "BONUS GAME", {220.0f, -100.0f});
    // Hidden only after its message and buttons are built; the coordinator gets a reference to it
    // below.
    panel.setActive(false);

    // Both loaders sit on one object as two components of the same type, so they are told apart by
    // the references kept here, not by a lookup on the object.
    engine::GameObject& loaders = scene.createObject("Loaders");
    Game::LoadSceneController& toMenu = loaders.addComponent<Game::LoadSceneController>();
    toMenu.SceneToLoad = Game::Constants::Scenes::Menu;
    Game::LoadSceneController& toBonus = loaders.addComponent<Game::LoadSceneController>();
    toBonus.SceneToLoad = Game::Constants::Scenes::Game;

    // What the creation test copies, and where.
    engine::GameObject& crate = engine::createPrimitive(scene, engine::PrimitiveType::Cube);
    crate.setName("Crate");
    // The crate is the source for copies and stays inactive itself.
    crate.setActive(false);
    engine::GameObject& places = scene.createObject("Places");

    engine::GameObject& tests = scene.createObject("Tests");
    Game::CPUTest& cpu = tests.createChild("CPUTest").addComponent<Game::CPUTest>();
    cpu.DetectingTime = 2.0f;
    Game::FpsTest& fps = tests.createChild("FpsTest").addComponent<Game::FpsTest>();
    fps.DetectingTime = 2.0f;
    Game::InstantiateTest& creation = tests.createChild("InstantiateTest").addComponent<Game::InstantiateTest>();
    creation.DetectingTime = 2.0f;
    creation.InstantiateObjectsCount = 200.0f;
    creation.MaxObjectOnScene = 60;
    creation.Result = 100.0f;
    // The list holds the single crate, so it is the one kind of object available to the test.
    creation.InstantiateObjects = {engine::Ref<engine::GameObject>(&crate)};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& place = places.createChild("Place" + std::to_string(i));
        // The four places are 3 apart and centred on x = 0: i = 0, 1, 2, 3 gives x = -4.5, -1.5,
        // 1.5, 4.5, at height 2 and depth 10.
        place.transform().setPosition({static_cast<float>(i) * 3.0f - 4.5f, 2.0f, 10.0f});
        creation.InstantiatePoints.push_back(engine::Ref<engine::Transform>(&place.transform()));
    }

    Game::PerformanceDetecting& detecting = scene.createObject("PerformanceDetecting")
                                                .addComponent<Game::PerformanceDetecting>();
    // The inner lists decide which tests share a group: the processor test has one to itself, the
    // other two share the second.
    detecting.TestGroups = {
        {"CPU", {engine::Ref<Game::PerformanceTest>(&cpu)}},
        {"Render", {engine::Ref<Game::PerformanceTest>(&fps), engine::Ref<Game::PerformanceTest>(&creation)}},
    };
    detecting.ResultPanel = engine::Ref<engine::GameObject>(&panel);
    detecting.MainMenuLoader = engine::Ref<Game::LoadSceneController>(&toMenu);
    detecting.BonusGameLoader = engine::Ref<Game::LoadSceneController>(&toBonus);
    detecting.ProgressBar = engine::Ref<engine::Slider>(&bar);
    detecting.ProgressText = engine::Ref<engine::Text>(&percent);
    detecting.Test = engine::Ref<engine::Text>(&memory);
    // The handler is named by a string, which the compiler does not check, so renaming the method
    // means changing the string too.
    anyway.onClick.addStored(engine::Ref<engine::Component>(&detecting), "PlayAnyway");
    bonus.onClick.addStored(engine::Ref<engine::Component>(&detecting), "PlayBonusGame");
}

// The constant is there for its initialiser, which registers the builder during static
// initialisation.
const bool registered = engine::SceneBuilders::add("PerformanceDetecting", buildPerformanceDetecting);

}  // namespace
}  // namespace content
