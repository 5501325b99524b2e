#pragma once
#include <functional>

#include "economy/offers/ExchangeViewController.hpp"

namespace Game {

// The exchange panel the shop opens when a money price cannot be paid: it
// places the slider on the gems that cover the missing money and offers a
// button that exchanges and then runs the shop's purchase. Moving the slider
// more than one step off that place hides the button until the panel is
// opened again.
class ExtendedExchangeController : public ExchangeViewController {
    ENGINE_TYPE(ExtendedExchangeController)

    using ExtendedExchangeEvent = std::function<void()>;

    engine::Ref<engine::Button> m_ExtendedButton;
    int m_targetCost = 0;  // the money to cover
    bool m_showExtendedButton = false;
    int m_targetSliderValue = 0;
    ExtendedExchangeEvent onExchangeEvent;

    // Kept only when above 0.
    void SetTargetCost(int targetCost);
    void SetOnExchangeEvent(ExtendedExchangeEvent callback);
    void DoOnExchangeEvent();
    // The extended button: the exchange first, then the purchase it was opened for.
    void ExchangeAndRunEvent();
    void ShowIntertitial();

    void OnSliderValueChanged(float value) override;
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    bool extendedShown() const;
    void showExtended(bool on);
};

}  // namespace Game
