#pragma once
#include "economy/offers/ExchangeConfig.hpp"

namespace Game {

// The exchange being chosen: a number of steps of the rate and the amount
// those steps give, before any VIP bonus.
struct ExchangeCurrency {
    Exchange::ExchangeConfig m_Config;
    int m_InnerCurrency = 0;  // steps
    int m_OutCurrency = 0;    // received for those steps

    // What the steps cost.
    int GetCurrency() const;
    // Takes as many whole steps as `value` pays for (none for a negative
    // value or a rate with no cost per step) and works out what they give.
    void SetCurrency(int value);
    void ProcessExchange();
    int GetExchangeCurrency() const { return m_OutCurrency; }
    int GetStepCurrency() const { return m_Config.currencyCount; }
    void Reset();
    // The steps needed to receive at least outCurrencyNumber (the amount over
    // the rate, rounded up), which is where the slider goes; 0
    // for nothing to receive or a rate that gives nothing.
    int GetCurrencyForSpecificOutCurrencyNumber(int outCurrencyNumber) const;
};

}  // namespace Game
