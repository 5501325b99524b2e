/*
 * Builds the gems exchange screen around one controller, which is either the plain kind or the
 * extended one. Labels, slider and buttons are created under the panel and handed to the
 * controller as references, and most input comes back to it through the slider's listener and
 * stored calls by method name. One config goes to both the controller's processor and the rate
 * line, so the rate shown is the rate used.
 */
#include "content/rewards/ExchangePanel.hpp"

#include <string>

#include "content/rewards/RewardWidgets.hpp"
#include "economy/offers/ExchangeRateView.hpp"
#include "economy/offers/ExchangeViewController.hpp"
#include "economy/offers/ExtendedExchangeController.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"

namespace content::rewards {

using screens::box;
using screens::label;
using screens::rectOf;

namespace {
// A short local name for captionButton. Default arguments do not carry over through a function
// reference, so the calls below spell out every argument.
constexpr auto& button = captionButton;
}  // namespace

Game::ExchangeViewController& buildExchangePanel(engine::Scene& scene, bool extended, bool active,
                                                 Game::Exchange::ExchangeConfig config) {
    engine::GameObject& root = scene.createObject(std::string(kExchangePanel), true);
    root.setActive(false);
    root.addComponent<engine::Canvas>();
    engine::GameObject& panel = box(root, "Panel", {900.0f, 700.0f});

    // The rest of the setup works through this base pointer. The second pointer stays null in the
    // plain form and so doubles as the test for adding the extra button.
    Game::ExchangeViewController* controller = nullptr;
    Game::ExtendedExchangeController* extendedController = nullptr;
    if (extended) {
        extendedController = &panel.addComponent<Game::ExtendedExchangeController>();
        controller = extendedController;
    } else {
        controller = &panel.addComponent<Game::ExchangeViewController>();
    }
    controller->m_Processor.m_Config = config;

    controller->m_BalanceInCurrencyLabel = &label(panel, "GemsBalance", {300.0f, 60.0f}, {-250.0f, 300.0f});
    controller->m_BalanceOutCurrencyLabel = &label(panel, "MoneyBalance", {300.0f, 60.0f}, {250.0f, 300.0f});
    controller->m_InCurrencyLabel = &label(panel, "GemsToPay", {300.0f, 60.0f}, {-250.0f, 150.0f});
    controller->m_OutCurrencyLabel = &label(panel, "MoneyToReceive", {300.0f, 60.0f}, {250.0f, 150.0f});

    // The bar spans -250 to 250 and the 80-wide minus and plus buttons are centred at -320 and
    // 320, which leaves a gap of 30 on each side.
    engine::GameObject& bar = box(panel, "Slider", {500.0f, 40.0f}, {0.0f, 50.0f});
    bar.addComponent<engine::Image>();
    engine::Slider& slider = bar.addComponent<engine::Slider>();
    // Whole numbers keep the slider on full exchange steps. This is set before the listener is
    // attached, so the listener cannot be called by the change.
    slider.setWholeNumbers(true);
    slider.onValueChanged.add(*controller, &Game::ExchangeViewController::OnSliderValueChanged);
    controller->m_ExchangeSlider = &slider;

    engine::Ref<engine::Component> target(controller);
    engine::Button& minus = button(panel, "MinusButton", {80.0f, 80.0f}, {-320.0f, 50.0f}, "-");
    minus.onClick.addStored(target, "Decrease");
    controller->m_MinusButton = &minus;
    engine::Button& plus = button(panel, "PlusButton", {80.0f, 80.0f}, {320.0f, 50.0f}, "+");
    plus.onClick.addStored(target, "Increase");
    controller->m_PlusButton = &plus;
    engine::Button& exchange = button(panel, "ExchangeButton", {300.0f, 90.0f}, {-170.0f, -150.0f}, "EXCHANGE");
    exchange.onClick.addStored(target, "Exchange");
    controller->m_ExchangeButton = &exchange;
    controller->m_GetGemButton =
        &button(panel, "GetGemsButton", {300.0f, 90.0f}, {0.0f, -280.0f}, "GET GEMS").gameObject();

    auto& rate =
        box(panel, "Rate", {400.0f, 60.0f}, {0.0f, 230.0f}).addComponent<Game::Exchange::UI::ExchangeRateView>();
    rate.m_Config = config;
    rate.m_GemIconId = "<gem>";
    rate.m_MoneyIconId = "<money>";
    rate.m_Label = &label(rate.gameObject(), "Label", {400.0f, 60.0f});

    if (extendedController) {
        engine::Button& buy =
            button(panel, "ExchangeAndBuyButton", {300.0f, 90.0f}, {170.0f, -150.0f}, "EXCHANGE & BUY");
        // Stored by name on the shared target, which in this branch is the extended controller.
        // The button starts hidden on its own, so showing the panel does not reveal it.
        buy.onClick.addStored(target, "ExchangeAndRunEvent");
        buy.gameObject().setActive(false);
        extendedController->m_ExtendedButton = &buy;
    }

    // Applied last, when all links are in place; with `active` false the finished panel simply
    // stays hidden.
    root.setActive(active);
    return *controller;
}

}  // namespace content::rewards
