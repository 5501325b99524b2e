/*
 * Builds a canvas with a column of buttons from one table, whose rows give the child's name, the
 * manager method to run and the caption. The canvas root stays inactive while the manager and the
 * buttons are added and wired. It is activated last, so by then cheatPanel and the click handlers
 * are set. The returned manager is a component of that root.
 */
#include "content/screens/CheatPanel.hpp"

#include <iterator>
#include <string>

#include "content/screens/ScreenWidgets.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "ui/dev/CheatManager.hpp"

namespace content::screens {
namespace {

struct CheatButton {
    std::string_view object;
    // Handed to addStored as a string, so the compiler does not notice when the method is renamed.
    const char* action;  // the manager's operation the button runs
    const char* label;
};

// Row order is the column's order from the top, and the row count sets the column's height.
constexpr CheatButton kButtons[] = {
    {kCheatAddExperience, "AddExperience", "+EXP"},
    {kCheatAddHealth, "AddHealth", "+HEALTH"},
    {kCheatResetStamina, "ResetStamina", "STAMINA"},
    {kCheatAddMoney, "AddMoney", "+MONEY"},
    {kCheatAddGems, "AddGems", "+GEMS"},
    {kCheatCameraConfig, "ChangeCameraConfig", "CAMERAS"},
    {kCheatCompleteTask, "CompleteTask", "TASK DONE"},
    {kCheatTeleport, "Teleport", "TELEPORT"},
};
constexpr engine::Vec2 kButtonSize{260.0f, 70.0f};
constexpr float kButtonStep = 80.0f;

}  // namespace

Game::CheatManager& buildCheatPanel(engine::Scene& scene) {
    engine::GameObject& root = scene.createObject(std::string(kCheatPanel), true);
    root.setActive(false);
    root.addComponent<engine::Canvas>();

    // A column in the top-left corner, clear of the move stick below it.
    engine::GameObject& panel = root.createChild("Panel", true);
    rectOf(panel).setAnchorMin({0.0f, 1.0f});
    rectOf(panel).setAnchorMax({0.0f, 1.0f});
    rectOf(panel).setPivot({0.0f, 1.0f});
    rectOf(panel).setAnchoredPosition({20.0f, -20.0f});
    const float height = kButtonStep * static_cast<float>(std::size(kButtons));
    rectOf(panel).setSizeDelta({kButtonSize.x, height});

    Game::CheatManager& manager = root.addComponent<Game::CheatManager>();
    manager.cheatPanel = &panel;
    const engine::Ref<engine::Component> target(&manager);
    // With eight rows the height is 640 and the first offset is 280; steps of 80 end at -280,
    // which centres the column and leaves 10 units between the 70-unit buttons.
    float y = (height - kButtonStep) / 2.0f;
    for (const CheatButton& b : kButtons) {
        engine::GameObject& o = box(panel, std::string(b.object).c_str(), kButtonSize, {0.0f, y});
        engine::Image& face = o.addComponent<engine::Image>();
        engine::Button& button = o.addComponent<engine::Button>();
        button.targetGraphic = &face;
        button.onClick.addStored(target, b.action);
        label(o, "Label", kButtonSize).text = b.label;
        y -= kButtonStep;
    }

    root.setActive(true);
    return manager;
}

}  // namespace content::screens
