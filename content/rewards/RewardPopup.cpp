/*
 * Builds the reward popup and fills the references of its ReceiveResourcePanel, which sits on the
 * root while the visible box is a child. The root stays inactive until the icons, texts and the OK
 * handler are in place, then is switched on, and the component is returned.
 */
#include "content/rewards/RewardPopup.hpp"

#include <string>

#include "content/rewards/RewardWidgets.hpp"
#include "economy/ReceiveResourcePanel.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Canvas.hpp"

namespace content::rewards {

using screens::box;
using screens::label;

Game::ReceiveResourcePanel& buildRewardPopup(engine::Scene& scene) {
    engine::GameObject& root = scene.createObject(std::string(kRewardPopup), true);
    root.setActive(false);
    root.addComponent<engine::Canvas>();
    engine::GameObject& popup = box(root, "Popup", {600.0f, 400.0f});
    // On the root, not on the popup box, so the box can be hidden without switching off the object
    // that carries this component.
    Game::ReceiveResourcePanel& panel = root.addComponent<Game::ReceiveResourcePanel>();
    panel.popup = &popup;
    engine::GameObject& money = box(popup, "Resource", {600.0f, 200.0f}, {0.0f, 60.0f});
    panel.moneyObjs = &money;
    panel.dollarImg = &box(money, "MoneyIcon", {80.0f, 80.0f}, {-150.0f, 0.0f});
    panel.dollarImg->addComponent<engine::Image>();
    // Same place as the money icon, so just one of the two should be active at a time.
    panel.gemImg = &box(money, "GemIcon", {80.0f, 80.0f}, {-150.0f, 0.0f});
    panel.gemImg->addComponent<engine::Image>();
    panel.valueText = &label(money, "Value", {300.0f, 80.0f}, {50.0f, 0.0f});
    // Covers the same area as the money part; the two are alternatives, each switched as a whole
    // through its own object.
    engine::GameObject& points = box(popup, "SkillPoints", {600.0f, 200.0f}, {0.0f, 60.0f});
    panel.skillPointObjs = &points;
    panel.valueText2 = &label(points, "Value", {500.0f, 80.0f});
    captionButton(popup, "OkButton", {200.0f, 80.0f}, {0.0f, -130.0f}, "OK")
        .onClick.addStored(engine::Ref<engine::Component>(&panel), "Callback_OnClickOk");
    root.setActive(true);
    return panel;
}

}  // namespace content::rewards
