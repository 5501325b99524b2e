#pragma once

namespace Game::Exchange {

// The exchange rate: every step of the exchange costs currencyCount of the
// paid currency and gives rate of the received one.
struct ExchangeConfig {
    int currencyCount = 1;  // paid per step
    int rate = 1;           // received per step

    int CurrencyMultiplier() const { return currencyCount; }
    int ExchangeRate() const { return rate; }
};

}  // namespace Game::Exchange
