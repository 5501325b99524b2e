/*
 * Turns a slider position into an amount to pay and an amount to receive, and carries out the
 * exchange. The slider counts steps; m_Processor converts them to currency, CalculateCurrency
 * copies the results into the panel's fields, and UpdateViews writes those fields to the widgets.
 * Balance and VIP changes enter through handlers that run the same two calls in the same order,
 * because the views read what the calculation stored. The handlers are subscribed while the panel
 * is enabled, and a missing PlayerInfoManager leaves the panel without them.
 */
#include "economy/offers/ExchangeViewController.hpp"

#include <algorithm>
#include <cmath>

#include "economy/PlayerInfoManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/common/StringsUtility.hpp"

ENGINE_REGISTER_TYPE(Game::ExchangeViewController, "Game.ExchangeViewController", engine::Behaviour) {
    t.method("Increase", &Game::ExchangeViewController::Increase);
    t.method("Decrease", &Game::ExchangeViewController::Decrease);
    t.method("Exchange", &Game::ExchangeViewController::Exchange);
}

namespace Game {

void ExchangeViewController::onEnable() {
    PlayerInfoManager* counters = PlayerInfoManager::Instance();
    if (!counters) {
        engine::log::error("ExchangeViewController: PlayerInfoManager is not initialized");
        return;
    }
    counters->AddOnValueChangedEvent(m_InCurrencyType, *this, &ExchangeViewController::OnInCurrencyChangeHandler);
    counters->AddOnValueChangedEvent(m_OutCurrencyType, *this, &ExchangeViewController::OnOutCurrencyChangeHandler);
    counters->AddOnValueChangedEvent(PlayerInfoType::VipLvL, *this, &ExchangeViewController::OnVipChanged);
    // The balances must be loaded before Reset, because the calculation and the views work from
    // these copies and not from the counters.
    m_CurrentInCurrency = counters->GetInfoValue(m_InCurrencyType);
    m_CurrentOutCurrency = counters->GetInfoValue(m_OutCurrencyType);
    Reset();
}

void ExchangeViewController::onDisable() {
    PlayerInfoManager* counters = PlayerInfoManager::Instance();
    if (!counters) return;
    // These three removals mirror the subscriptions in onEnable; a handler added there needs its
    // counterpart here, or it stays registered after the panel closes.
    counters->RemoveOnValueChangedEvent(m_InCurrencyType, *this, &ExchangeViewController::OnInCurrencyChangeHandler);
    counters->RemoveOnValueChangedEvent(m_OutCurrencyType, *this, &ExchangeViewController::OnOutCurrencyChangeHandler);
    counters->RemoveOnValueChangedEvent(PlayerInfoType::VipLvL, *this, &ExchangeViewController::OnVipChanged);
}

void ExchangeViewController::OnInCurrencyChangeHandler(int value) {
    // The chosen amount is kept when the balance changes; UpdateViews then fits the slider's range
    // and position to the new balance.
    m_CurrentInCurrency = value;
    CalculateCurrency();
    UpdateViews();
}

void ExchangeViewController::OnOutCurrencyChangeHandler(int value) {
    m_CurrentOutCurrency = value;
    CalculateCurrency();
    UpdateViews();
}

void ExchangeViewController::OnVipChanged(int) {
    // The new level itself is not needed, since CalculateCurrency asks the counters for the bonus.
    CalculateCurrency();
    UpdateViews();
}

void ExchangeViewController::Reset() {
    // The processor is cleared first because CalculateCurrency takes m_OutCurrency from it;
    // otherwise the old amount would come back.
    m_Processor.Reset();
    ResetVariables();
    CalculateCurrency();
    UpdateViews();
}

void ExchangeViewController::ResetVariables() {
    m_InCurrency = 0;
    m_OutCurrency = 0;
    m_OutBonusCurrency = 0;
    // The amounts are already zero when the slider moves, so a resulting OnSliderValueChanged(0)
    // finds nothing changed and triggers no second refresh.
    if (m_ExchangeSlider) m_ExchangeSlider->setValue(0.0f);
}

void ExchangeViewController::CalculateCurrency() {
    // Copied before the bonus and the remaining balance are worked out, as both are based on it.
    m_OutCurrency = m_Processor.m_OutCurrency;
    const PlayerInfoManager* counters = PlayerInfoManager::Instance();
    m_OutBonusCurrency = counters ? counters->GetVipAmount(m_OutCurrencyType, m_OutCurrency) : 0;
    m_RemainingInCurrency = m_CurrentInCurrency - m_InCurrency;
    m_RemainingOutCurrency = m_CurrentOutCurrency + m_OutCurrency;
}

void ExchangeViewController::UpdateViews() {
    if (m_ExchangeButton) m_ExchangeButton->setInteractable(m_OutCurrency > 0);
    if (m_BalanceInCurrencyLabel) m_BalanceInCurrencyLabel->text = StringsUtility::FormatNumber(m_CurrentInCurrency);
    if (m_BalanceOutCurrencyLabel) m_BalanceOutCurrencyLabel->text = StringsUtility::FormatNumber(m_CurrentOutCurrency);
    if (m_InCurrencyLabel) m_InCurrencyLabel->text = StringsUtility::FormatNumber(m_InCurrency);
    if (m_OutCurrencyLabel) m_OutCurrencyLabel->text = StringsUtility::FormatNumber(m_OutCurrency);
    if (m_GetGemButton) m_GetGemButton->setActive(m_CurrentInCurrency <= 0);

    // Refreshed before the slider and the buttons, because CanIncrease and CanDecrease use it.
    m_StepCurrency = m_Processor.m_Config.currencyCount;
    if (m_ExchangeSlider) {
        // Only whole affordable steps count: a balance of 23 at 5 per step gives a range of 0 to
        // 4. A negative balance counts as zero, and a step of zero gives an empty range instead of
        // a division by zero.
        const int maxSteps = m_StepCurrency > 0 ? std::max(0, m_CurrentInCurrency) / m_StepCurrency : 0;
        const int chosenSteps = m_StepCurrency > 0 ? m_InCurrency / m_StepCurrency : 0;
        m_ExchangeSlider->setRange(0.0f, static_cast<float>(maxSteps));
        // After the balance falls, the chosen steps can exceed the range. With 20 chosen at 5 per
        // step and a balance down to 12, the slider goes to 2, not 4.
        m_ExchangeSlider->setValue(static_cast<float>(std::min(chosenSteps, maxSteps)));
        m_ExchangeSlider->setInteractable(CanIncrease() || CanDecrease());
    }
    if (m_PlusButton) m_PlusButton->setInteractable(CanIncrease());
    if (m_MinusButton) m_MinusButton->setInteractable(CanDecrease());
}

void ExchangeViewController::OnSliderValueChanged(float value) {
    // Converting NaN or infinity to int is undefined, so such values are dropped before the cast.
    if (!std::isfinite(value)) return;
    // Fractions of a step are cut off: at 5 per step, 3.7 becomes 3 steps and a cost of 15. The
    // value goes in as currency because SetCurrency divides it by the step cost again.
    m_Processor.SetCurrency(m_StepCurrency * static_cast<int>(std::trunc(value)));
    // UpdateViews sets the slider too, so this comparison ends the round trip once the cost stays
    // the same.
    if (m_Processor.GetCurrency() != m_InCurrency) {
        m_InCurrency = m_Processor.GetCurrency();
        CalculateCurrency();
        UpdateViews();
    }
}

void ExchangeViewController::Increase() {
    if (m_ExchangeSlider && m_StepCurrency > 0)
        m_ExchangeSlider->setValue(m_ExchangeSlider->value() + static_cast<float>(m_StepCurrency));
}

void ExchangeViewController::Decrease() {
    if (m_ExchangeSlider && m_StepCurrency > 0)
        m_ExchangeSlider->setValue(m_ExchangeSlider->value() - static_cast<float>(m_StepCurrency));
}

// Both tests compare currency amounts, not steps: with a balance of 23, 20 chosen and 5 per step,
// one more step would need 25 and is refused.
bool ExchangeViewController::CanIncrease() const { return m_CurrentInCurrency >= m_InCurrency + m_StepCurrency; }

bool ExchangeViewController::CanDecrease() const { return m_InCurrency - m_StepCurrency >= 0; }

void ExchangeViewController::Exchange() {
    PlayerInfoManager* counters = PlayerInfoManager::Instance();
    if (!counters || m_OutCurrency <= 0) return;
    // The slider follows the balance, but a balance that fell since the last
    // view update must never buy money with gems the player no longer has.
    if (m_InCurrency > counters->GetInfoValue(m_InCurrencyType)) {
        engine::log::warning("ExchangeViewController: the chosen amount is above the balance; nothing exchanged");
        Reset();
        return;
    }
    // Local copies keep both amounts fixed if the balance handlers run during the changes below.
    // With 8 of 10 gems chosen at 1 per step, the payment leaves 2, and the slider would then be
    // limited to 2.
    const int paid = m_InCurrency;
    const int received = m_OutCurrency;
    // The batch stays open until the function returns, so payment, credit and save all fall inside
    // it.
    engine::Preferences::Batch together(engine::Engine::current().prefs());
    counters->ChangeInfoValue(m_InCurrencyType, -paid, false);
    counters->ChangeInfoValue(m_OutCurrencyType, received, true);
    // The statistic takes the same negative sign as the payment, and is kept only when the paid
    // currency is gems.
    if (m_InCurrencyType == PlayerInfoType::Gems) counters->AddExchangedGems(-paid);
    // The exchange is stored at once, not at the counters' next save step.
    counters->SaveAllInfoValues();
    Reset();
}

void ExchangeViewController::remapReferences(const engine::CloneMap& map) {
    // A new Ref field of the panel needs its own line here, or it is left out of the mapping when
    // the panel is cloned.
    m_BalanceInCurrencyLabel = map.map(m_BalanceInCurrencyLabel);
    m_BalanceOutCurrencyLabel = map.map(m_BalanceOutCurrencyLabel);
    m_InCurrencyLabel = map.map(m_InCurrencyLabel);
    m_OutCurrencyLabel = map.map(m_OutCurrencyLabel);
    m_ExchangeSlider = map.map(m_ExchangeSlider);
    m_ExchangeButton = map.map(m_ExchangeButton);
    m_PlusButton = map.map(m_PlusButton);
    m_MinusButton = map.map(m_MinusButton);
    m_GetGemButton = map.map(m_GetGemButton);
}

}  // namespace Game
