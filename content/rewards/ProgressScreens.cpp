/*
 * Builds the level screen and the VIP screen from one shared layout. Each build function makes an
 * inactive root, adds its own controller to the panel and sets that controller's data, then lets
 * lay create the common widgets and link them through the ProgressViewController base. The root is
 * activated only after that, so a controller goes active with its data and widgets in place.
 */
#include "content/rewards/ProgressScreens.hpp"

#include <string>

#include "content/rewards/RewardWidgets.hpp"
#include "economy/GameItem.hpp"
#include "economy/offers/LevelViewController.hpp"
#include "economy/offers/VipLevelView.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"

namespace content::rewards {

using screens::box;
using screens::label;

namespace {

// Makes one of the three side-by-side level views; x is the column's centre. The holder and the
// content inside it are linked separately, so the whole unlocked-items block can be hidden without
// touching its entries.
Game::VipLevelView& column(engine::GameObject& parent, const char* name, float x) {
    engine::GameObject& o = box(parent, name, {280.0f, 500.0f}, {x, 0.0f});
    Game::VipLevelView& view = o.addComponent<Game::VipLevelView>();
    view.m_VipLevelLabel = &label(o, "Level", {280.0f, 60.0f}, {0.0f, 200.0f});
    view.m_MoneyBonusLabel = &label(o, "MoneyBonus", {280.0f, 50.0f}, {0.0f, 120.0f});
    view.m_ExpBonusLabel = &label(o, "ExpBonus", {280.0f, 50.0f}, {0.0f, 60.0f});
    engine::GameObject& holder = box(o, "Unlocked", {280.0f, 200.0f}, {0.0f, -120.0f});
    view.m_UnlockedItemsHolder = &holder;
    view.m_UnlockedItemsContent = &box(holder, "Content", {280.0f, 200.0f}).transform();
    return view;
}

// Takes the base class so that both screens can share it, and links only members that the base
// declares.
void lay(engine::GameObject& panel, Game::ProgressViewController& screen) {
    engine::GameObject& raise = box(panel, "RaisePanel", {900.0f, 700.0f});
    screen.m_VipRaisePanel = &raise;
    // Columns are 280 wide and 300 apart, so they leave gaps of 20 and span -440 to 440 inside the
    // 900-wide panel.
    screen.m_CurrentVipView = &column(raise, "Current", -300.0f);
    screen.m_NextVipView = &column(raise, "Next", 0.0f);
    screen.m_AfterNextVipView = &column(raise, "AfterNext", 300.0f);
    engine::GameObject& holder = box(raise, "BuyHolder", {400.0f, 100.0f}, {0.0f, -300.0f});
    screen.m_UpgradeButtonHolder = &holder;
    engine::Button& buy = captionButton(holder, "BuyButton", {300.0f, 90.0f}, {}, "BUY");
    buy.onClick.addStored(engine::Ref<engine::Component>(&screen), "Upgrade");
    screen.m_UpgradeButton = &buy;
    screen.m_UpgradeCostLabel = &label(holder, "Cost", {150.0f, 60.0f}, {40.0f, 0.0f});
    // Both currency icons take the same spot beside the cost, as alternatives to each other.
    screen.m_MoneyIcon = &box(holder, "MoneyIcon", {50.0f, 50.0f}, {-80.0f, 0.0f});
    screen.m_GemIcon = &box(holder, "GemIcon", {50.0f, 50.0f}, {-80.0f, 0.0f});
    // A sibling of RaisePanel with the same size and place, so either one can stand in for the
    // other.
    screen.m_VipMaxPanel = &box(panel, "MaxPanel", {900.0f, 700.0f});
    label(*screen.m_VipMaxPanel, "Label", {600.0f, 80.0f}).text = "MAX LEVEL";
}

// Returns the root still inactive; the caller has to activate it once its screen is complete.
engine::GameObject& screenRoot(engine::Scene& scene, std::string_view name) {
    engine::GameObject& root = scene.createObject(std::string(name), true);
    root.setActive(false);
    root.addComponent<engine::Canvas>();
    return root;
}

}  // namespace

Game::LevelViewController& buildLevelScreen(engine::Scene& scene, bool inGems, int expCost) {
    engine::GameObject& root = screenRoot(scene, kLevelScreen);
    engine::GameObject& panel = box(root, "Panel", {1000.0f, 800.0f});
    Game::LevelViewController& screen = panel.addComponent<Game::LevelViewController>();
    // The currency and the experience cost are set before activation, as the screen may need them
    // as soon as it goes active.
    screen.m_InGemCost = inGems;
    screen.m_ExpCost = expCost;
    lay(panel, screen);
    root.setActive(true);
    return screen;
}

Game::VipViewController& buildVipScreen(engine::Scene& scene, std::vector<engine::Ref<Game::GameItem>> vipItems) {
    engine::GameObject& root = screenRoot(scene, kVipScreen);
    engine::GameObject& panel = box(root, "Panel", {1000.0f, 800.0f});
    Game::VipViewController& screen = panel.addComponent<Game::VipViewController>();
    // Takes over the caller's list by move, so the items are not copied a second time.
    screen.m_VipsGameItems = std::move(vipItems);
    lay(panel, screen);
    root.setActive(true);
    return screen;
}

}  // namespace content::rewards
