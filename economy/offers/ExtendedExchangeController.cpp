/*
 * Opens the exchange panel at the number of steps that covers a target cost and ties a second
 * button to a callback. SetTargetCost and SetOnExchangeEvent have to be called before the panel is
 * enabled, since onEnable reads both and onDisable clears them.
 */
#include "economy/offers/ExtendedExchangeController.hpp"

#include <cmath>

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "services/ads/AdsManager.hpp"

ENGINE_REGISTER_TYPE(Game::ExtendedExchangeController, "Game.ExtendedExchangeController",
                     Game::ExchangeViewController) {
    t.method("ExchangeAndRunEvent", &Game::ExtendedExchangeController::ExchangeAndRunEvent);
    t.method("ShowIntertitial", &Game::ExtendedExchangeController::ShowIntertitial);
}

namespace Game {

void ExtendedExchangeController::SetTargetCost(int targetCost) {
    if (targetCost > 0) m_targetCost = targetCost;
}

void ExtendedExchangeController::SetOnExchangeEvent(ExtendedExchangeEvent callback) {
    onExchangeEvent = std::move(callback);
}

void ExtendedExchangeController::DoOnExchangeEvent() {
    if (onExchangeEvent) onExchangeEvent();
}

void ExtendedExchangeController::ExchangeAndRunEvent() {
    Exchange();
    DoOnExchangeEvent();
}

void ExtendedExchangeController::ShowIntertitial() {
    AdsManager::ShowInterstitial("gameplay_exchange_gem_button", [] {});
}

bool ExtendedExchangeController::extendedShown() const {
    return m_ExtendedButton && m_ExtendedButton->gameObject().activeSelf();
}

void ExtendedExchangeController::showExtended(bool on) {
    if (m_ExtendedButton) m_ExtendedButton->gameObject().setActive(on);
}

void ExtendedExchangeController::onEnable() {
    // The base goes first: it loads the balance and sets the slider's range, which the test below
    // relies on.
    ExchangeViewController::onEnable();
    // A target of 2500 at a rate of 1000 needs 3 steps. If the balance allows only 2, the callback
    // is dropped and the button stays hidden.
    const int needed = m_Processor.GetCurrencyForSpecificOutCurrencyNumber(m_targetCost);
    if (m_ExchangeSlider && m_ExchangeSlider->maxValue() >= static_cast<float>(needed)) {
        // Stored before the slider moves, so that OnSliderValueChanged measures the distance from
        // the new target.
        m_targetSliderValue = needed;
        m_ExchangeSlider->setValue(static_cast<float>(needed));
    } else {
        onExchangeEvent = nullptr;
        showExtended(false);
    }
    // Shown last, so slider moves made while opening cannot hide the button again.
    showExtended(static_cast<bool>(onExchangeEvent));
}

void ExtendedExchangeController::OnSliderValueChanged(float value) {
    ExchangeViewController::OnSliderValueChanged(value);
    const float off = value - static_cast<float>(m_targetSliderValue);
    // With a target of 3, the button survives positions from 2 to 4. Once hidden it stays hidden,
    // even if the slider comes back.
    if (!(extendedShown() && std::fabs(off) <= 1.0f)) showExtended(false);
}

void ExtendedExchangeController::onDisable() {
    ExchangeViewController::onDisable();
    // Cleared so that the next opening cannot run the purchase of this one.
    m_targetCost = 0;
    onExchangeEvent = nullptr;
    showExtended(false);
}

void ExtendedExchangeController::remapReferences(const engine::CloneMap& map) {
    ExchangeViewController::remapReferences(map);
    m_ExtendedButton = map.map(m_ExtendedButton);
}

}  // namespace Game
