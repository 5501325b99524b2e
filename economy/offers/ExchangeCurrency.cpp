#include "economy/offers/ExchangeCurrency.hpp"

#include <cstdint>
#include <limits>

namespace Game {

namespace {
// Products of steps and rates are formed in 64 bits and held inside int.
int clampToInt(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
}  // namespace

int ExchangeCurrency::GetCurrency() const { return clampToInt(std::int64_t{m_InnerCurrency} * m_Config.currencyCount); }

void ExchangeCurrency::SetCurrency(int value) {
    if (value < 0 || m_Config.currencyCount == 0) m_InnerCurrency = 0;
    else m_InnerCurrency = value / m_Config.currencyCount;
    ProcessExchange();
}

void ExchangeCurrency::ProcessExchange() { m_OutCurrency = clampToInt(std::int64_t{m_InnerCurrency} * m_Config.rate); }

void ExchangeCurrency::Reset() {
    m_InnerCurrency = 0;
    m_OutCurrency = 0;
}

int ExchangeCurrency::GetCurrencyForSpecificOutCurrencyNumber(int outCurrencyNumber) const {
    // Steps, not paid currency: each step gives `rate`, whatever it costs.
    const std::int64_t perStep = m_Config.rate;
    if (outCurrencyNumber <= 0 || perStep <= 0) return 0;
    return clampToInt((outCurrencyNumber + perStep - 1) / perStep);
}

}  // namespace Game
