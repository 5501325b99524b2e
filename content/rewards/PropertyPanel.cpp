/*
 * Assembles the property panel as a tree of widgets and hands each widget the panel logic works
 * with to one InteractivePanelContainer. The tree is built under an inactive root; the fields are
 * filled and the button handlers stored, and the root is switched on last. From then on control
 * comes from the buttons, which call the container's methods by name. The caller gets the
 * container, not the root object.
 */
#include "content/rewards/PropertyPanel.hpp"

#include <string>

#include "content/rewards/RewardWidgets.hpp"
#include "economy/rewards/InteractivePanelContainer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"

namespace content::rewards {

using screens::box;
using screens::label;

Game::InteractivePanelContainer& buildPropertyPanel(engine::Scene& scene) {
    engine::GameObject& root = scene.createObject(std::string(kPropertyPanel), true);
    // Inactive while the parts are added, so the container does not wake before its fields are
    // set.
    root.setActive(false);
    root.addComponent<engine::Canvas>();
    engine::GameObject& view = box(root, "Panel", {800.0f, 900.0f});
    Game::InteractivePanelContainer& panel = view.addComponent<Game::InteractivePanelContainer>();
    panel.NameProperty = &label(view, "Name", {700.0f, 60.0f}, {0.0f, 400.0f});
    panel.ImageOfProperty = &box(view, "Picture", {400.0f, 250.0f}, {0.0f, 220.0f}).addComponent<engine::Image>();
    panel.Description = &label(view, "Description", {700.0f, 80.0f}, {0.0f, 50.0f});
    panel.Income = &label(view, "Income", {300.0f, 60.0f}, {-200.0f, -40.0f});
    panel.Period = &label(view, "Period", {300.0f, 60.0f}, {200.0f, -40.0f});
    panel.Remaining = &label(view, "Remaining", {300.0f, 60.0f}, {0.0f, -120.0f});

    engine::Ref<engine::Component> target(&panel);
    engine::GameObject& price = box(view, "PricePanel", {700.0f, 100.0f}, {0.0f, -230.0f});
    panel.PricePanel = &price;
    panel.Price = &label(price, "Price", {200.0f, 60.0f}, {-200.0f, 0.0f});
    panel.PriceIcon = &box(price, "PriceIcon", {60.0f, 60.0f}, {-60.0f, 0.0f}).addComponent<engine::Image>();
    // The handler is stored as a string, so renaming the container's Buy method needs the same
    // change here. The same holds for SetMoney and Teleport below.
    captionButton(price, "BuyButton", {250.0f, 90.0f}, {180.0f, 0.0f}, "BUY").onClick.addStored(target, "Buy");
    engine::Button& collect = captionButton(view, "CollectButton", {250.0f, 90.0f}, {-150.0f, -350.0f}, "COLLECT");
    collect.onClick.addStored(target, "SetMoney");
    panel.CheckedButton = &collect.gameObject();
    engine::Button& teleport = captionButton(view, "TeleportButton", {250.0f, 90.0f}, {150.0f, -350.0f}, "TELEPORT");
    teleport.onClick.addStored(target, "Teleport");
    panel.TeleportButton = &teleport;
    // Takes the same spot and size as Remaining, so the two texts would overlap if both were
    // shown; this one starts hidden.
    panel.WaitingPanel = &box(view, "Waiting", {300.0f, 60.0f}, {0.0f, -120.0f});
    panel.WaitingPanel->setActive(false);
    // A child of the root rather than of the panel box, so it does not depend on the box being
    // active.
    panel.DontHaveMoneyPanel = &box(root, "NotEnoughMoney", {500.0f, 200.0f});
    panel.DontHaveMoneyPanel->setActive(false);
    root.setActive(true);
    return panel;
}

}  // namespace content::rewards
