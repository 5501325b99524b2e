#pragma once
#include "economy/PlayerInfoType.hpp"
#include "economy/offers/ExchangeCurrency.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace Game {

// The exchange panel: the player picks how many gems to pay with the slider
// or the plus and minus buttons, sees the money they give, and confirms. The
// money received gets the player's VIP bonus. The panel is idle (nothing
// chosen) after every enable and every exchange, and follows balance changes
// made elsewhere while it is open.
class ExchangeViewController : public engine::Behaviour {
    ENGINE_TYPE(ExchangeViewController)

    PlayerInfoType m_InCurrencyType = PlayerInfoType::Gems;
    PlayerInfoType m_OutCurrencyType = PlayerInfoType::Money;
    ExchangeCurrency m_Processor;

    engine::Ref<engine::Text> m_BalanceInCurrencyLabel;
    engine::Ref<engine::Text> m_BalanceOutCurrencyLabel;
    engine::Ref<engine::Text> m_InCurrencyLabel;
    engine::Ref<engine::Text> m_OutCurrencyLabel;
    engine::Ref<engine::Slider> m_ExchangeSlider;
    engine::Ref<engine::Button> m_ExchangeButton;
    engine::Ref<engine::Button> m_PlusButton;
    engine::Ref<engine::Button> m_MinusButton;
    engine::Ref<engine::GameObject> m_GetGemButton;  // shown while the player has no gems

    int m_CurrentInCurrency = 0;    // balance of the paid currency
    int m_CurrentOutCurrency = 0;   // balance of the received currency
    int m_InCurrency = 0;           // to pay
    int m_OutCurrency = 0;          // to receive, before the VIP bonus
    int m_OutBonusCurrency = 0;     // the VIP bonus on it
    int m_RemainingInCurrency = 0;  // balances after the exchange, bonus left out
    int m_RemainingOutCurrency = 0;
    int m_StepCurrency = 1;

    void OnInCurrencyChangeHandler(int value);
    void OnOutCurrencyChangeHandler(int value);
    void OnVipChanged(int value);
    void Reset();
    // The slider's value in steps: as many steps as the player chose.
    virtual void OnSliderValueChanged(float value);
    void Increase();
    void Decrease();
    bool CanIncrease() const;
    bool CanDecrease() const;
    // Pays the chosen gems and credits the money with the VIP bonus, stores
    // the counters at once and returns to idle. Nothing happens when nothing
    // is chosen or the choice is above the balance.
    void Exchange();

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;

protected:
    void CalculateCurrency();
    void UpdateViews();
    void ResetVariables();
};

}  // namespace Game
