/*
 * Lays out the upgrade screen and fills in the references its manager works with. Two inactive
 * templates, a tab button and a stat row, are built once and handed to the manager along with the
 * empty holders for tabs and rows, the stat resources, the tab controller and the audio source.
 * The whole tree is built under an inactive root, and the caller's `active` flag is applied at the
 * very end, when the wiring is complete.
 */
#include "content/screens/UpgradeScreen.hpp"

#include "content/screens/ScreenWidgets.hpp"
#include "economy/ReceiveResourcePanel.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Resources.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "player/stats/UpgradeList.hpp"
#include "ui/TabViewController.hpp"
#include "ui/upgrade/StatGroupButton.hpp"
#include "ui/upgrade/StatIcon.hpp"
#include "ui/upgrade/StatItemView.hpp"
#include "ui/upgrade/UpgradeGroup.hpp"
#include "ui/upgrade/UpgradeManager.hpp"

namespace content::screens {
namespace {

// A tab button: background, icon, button on the background.
Game::StatGroupButton& buildTabTemplate(engine::GameObject& parent) {
    engine::GameObject& tab = box(parent, "TabTemplate", {120.0f, 80.0f});
    // Inactive from the start, so the template itself is not shown as a tab.
    tab.setActive(false);
    Game::StatGroupButton& view = tab.addComponent<Game::StatGroupButton>();
    engine::Image& background = tab.addComponent<engine::Image>();
    engine::Button& button = tab.addComponent<engine::Button>();
    button.targetGraphic = &background;
    engine::Image& icon = box(tab, "Icon", {64.0f, 64.0f}).addComponent<engine::Image>();
    // The icon lies over the background that the button uses as its graphic; it ignores touches so
    // that they reach the button.
    icon.raycastTarget = false;
    view.m_Background = &background;
    view.m_Button = &button;
    view.m_Icon = &icon;
    return view;
}

// A stat row: icon, name, level bar (a slider with a fill), raise button with
// its plus background.
Game::StatItemView& buildRowTemplate(engine::GameObject& parent) {
    // With centred anchors the parts fit the 900-unit row from left to right: icon -440 to -360,
    // name -330 to -30, bar 0 to 300, raise button 345 to 435. Moving or widening one part means
    // checking its neighbours.
    engine::GameObject& row = box(parent, "RowTemplate", {900.0f, 100.0f});
    row.setActive(false);
    Game::StatItemView& view = row.addComponent<Game::StatItemView>();
    engine::Image& icon = box(row, "Icon", {80.0f, 80.0f}, {-400.0f, 0.0f}).addComponent<engine::Image>();
    icon.raycastTarget = false;
    view.m_Icon = &icon;
    view.m_NameLabel = &label(row, "Name", {300.0f, 60.0f}, {-180.0f, 0.0f});

    engine::GameObject& bar = box(row, "Progress", {300.0f, 30.0f}, {150.0f, 0.0f});
    engine::Slider& slider = bar.addComponent<engine::Slider>();
    // The slider serves as a display: the level changes through the raise button, not by dragging
    // the bar.
    slider.setInteractable(false);
    engine::GameObject& fill = bar.createChild("Fill", true);
    // The fill starts stretched over the whole bar, and the slider then drives it through
    // fillRect.
    rectOf(fill).setAnchorMin({0.0f, 0.0f});
    rectOf(fill).setAnchorMax({1.0f, 1.0f});
    rectOf(fill).setSizeDelta({0.0f, 0.0f});
    fill.addComponent<engine::Image>().raycastTarget = false;
    slider.fillRect = &rectOf(fill);
    // Levels are whole steps, so the bar does not stop between two of them.
    slider.setWholeNumbers(true);
    view.m_ProgressBar = &slider;

    engine::GameObject& raise = box(row, "RaiseButton", {90.0f, 90.0f}, {390.0f, 0.0f});
    engine::Image& face = raise.addComponent<engine::Image>();
    engine::Button& button = raise.addComponent<engine::Button>();
    button.targetGraphic = &face;
    view.m_RaiseButton = &button;
    engine::Image& plus = box(raise, "PlusBackground", {60.0f, 60.0f}).addComponent<engine::Image>();
    plus.raycastTarget = false;
    view.m_PlusBackground = &plus;
    // The plus sign is a text above its background image; both ignore touches, so the raise button
    // under them gets the press.
    label(raise, "Plus", {60.0f, 60.0f}).text = "+";
    return view;
}

}  // namespace

Game::UpgradeManager& buildUpgradeScreen(engine::Scene& scene, bool active) {
    engine::Resources& resources = engine::Engine::current().resources();
    engine::GameObject& root = scene.createObject(std::string(kUpgradeScreen), true);
    // Must come before the components are added: activating the root last keeps the manager from
    // starting with unset holders or templates.
    root.setActive(false);
    root.addComponent<engine::Canvas>();

    engine::GameObject& panel = root.createChild("Panel", true);
    rectOf(panel).setAnchorMin({0.0f, 0.0f});
    rectOf(panel).setAnchorMax({1.0f, 1.0f});
    rectOf(panel).setSizeDelta({0.0f, 0.0f});

    engine::GameObject& tabs = box(panel, "Tabs", {600.0f, 80.0f}, {0.0f, 400.0f});
    auto& tabLayout = tabs.addComponent<engine::HorizontalLayoutGroup>();
    tabLayout.spacing = 10.0f;
    // The layout group only positions the tabs, which keep the 120 by 80 size of their template.
    // Three tabs with two gaps of 10 take 380 of the 600 units.
    tabLayout.childControlWidth = false;
    tabLayout.childControlHeight = false;
    tabLayout.childForceExpandWidth = false;
    tabLayout.childForceExpandHeight = false;
    // Rows keep their template size as well: five rows of 100 with four gaps of 10 take 540 of the
    // 600 units, while a sixth would bring it to 650.
    engine::GameObject& rows = box(panel, "Rows", {900.0f, 600.0f}, {0.0f, -20.0f});
    auto& rowLayout = rows.addComponent<engine::VerticalLayoutGroup>();
    rowLayout.spacing = 10.0f;
    rowLayout.childControlWidth = false;
    rowLayout.childControlHeight = false;
    rowLayout.childForceExpandWidth = false;
    rowLayout.childForceExpandHeight = false;
    // The templates get a parent of their own, so the layout groups of Tabs and Rows do not count
    // them as entries.
    engine::GameObject& templates = panel.createChild("Templates", true);

    engine::GameObject& addPoints = box(panel, "AddPointsButton", {300.0f, 90.0f}, {0.0f, -400.0f});
    engine::Image& addFace = addPoints.addComponent<engine::Image>();
    engine::Button& addButton = addPoints.addComponent<engine::Button>();
    addButton.targetGraphic = &addFace;
    label(addPoints, "Label", {300.0f, 90.0f}).text = "+5 SKILL POINTS";

    // The popup waits hidden; its component sits on the screen's root, so it
    // is the scene's popup as soon as the screen has been shown.
    engine::GameObject& popup = box(root, "PointsPopup", {500.0f, 200.0f});
    popup.setActive(false);
    auto& popupPanel = root.addComponent<Game::ReceiveResourcePanel>();
    popupPanel.popup = &popup;
    // The text is a child of the popup, so hiding the popup object hides the text with it.
    popupPanel.valueText2 = &label(popup, "Text", {500.0f, 200.0f});

    // The manager sits on the panel and not on the root, next to the tab controller and the audio
    // source it uses.
    Game::UpgradeManager& manager = panel.addComponent<Game::UpgradeManager>();
    // The groups are appended in this order, body, combat, defence, and the manager sees them in
    // the same order.
    for (const char* group : {"Upgrade/BodyGroup", "Upgrade/CombatGroup", "Upgrade/DefenceGroup"})
        manager.m_StatGroups.push_back(resources.load<Game::UpgradeGroup>(group));
    manager.m_StatDefenition = resources.load<Game::StatIconList>("Upgrade/StatIcons");
    manager.m_StatList = resources.load<Game::UpgradeList>("UpgradeList");
    manager.m_TabController = &panel.addComponent<Game::TabViewController>();
    // The manager is given the view components and not the bare objects, so the references set
    // inside the template builders come along.
    manager.m_StatGroupButtonObject = &buildTabTemplate(templates);
    manager.m_StatItemViewObject = &buildRowTemplate(templates);
    manager.m_TabButtonHolder = &tabs.transform();
    manager.m_ContentHolder = &rows.transform();
    manager.uiAudioSource = &panel.addComponent<engine::AudioSource>();
    // Bound by method name, so the string has to match the manager's method exactly.
    addButton.onClick.addStored(engine::Ref<engine::Component>(&manager), "Callback_OnClickAddSP");

    // With `active` false the finished screen stays dormant until someone activates the root.
    root.setActive(active);
    return manager;
}

}  // namespace content::screens
