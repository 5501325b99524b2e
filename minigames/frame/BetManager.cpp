/*
 * Keeps a selected bet as an index and value pair, and raises OnBetChanged after each selection or
 * reset. The getters only propose a value from the current money; the setters test the money again
 * and fall back to no bet when it is too low. Later money changes do not touch the selection.
 */
#include "minigames/frame/BetManager.hpp"

#include <algorithm>

#include "minigames/frame/Currency.hpp"

ENGINE_REGISTER_TYPE(Game::BetManager, "Game.BetManager", engine::Behaviour) {
    t.method("ResetBet", &Game::BetManager::ResetBet);
    t.method("SetCurrentBetByValue", &Game::BetManager::SetCurrentBetByValue);
    t.method("SetCurrentBetByIndex", &Game::BetManager::SetCurrentBetByIndex);
}

namespace Game {

void BetManager::onEnable() { ResetBet(); }

void BetManager::ResetBet() {
    currentBetValue = 0;
    currentBetIndex = -1;
    OnBetChanged.raise(-1, 0);
}

int BetManager::GetMaxBetValue() const {
    const int money = Currency::GetValue();
    int best = 0;
    for (int bet : bets)
        if (bet <= money) best = bet;
    return best;
}

int BetManager::GetNextBetValue() const {
    const int money = Currency::GetValue();
    const int count = static_cast<int>(bets.size());
    // With no bet the index is -1, so the search starts at 0 and the wrapping loop below has
    // nothing to visit.
    for (int i = currentBetIndex + 1; i < count; ++i)
        if (bets[static_cast<std::size_t>(i)] <= money) return bets[static_cast<std::size_t>(i)];
    // With bets 10, 20, 50, money 30 and 20 selected, 50 is too dear, so the search wraps and
    // returns 10.
    for (int i = 0; i <= currentBetIndex && i < count; ++i)
        if (bets[static_cast<std::size_t>(i)] <= money) return bets[static_cast<std::size_t>(i)];
    return 0;
}

void BetManager::SetCurrentBetByValue(int value) {
    if (Currency::GetValue() < value) {
        ResetBet();
        return;
    }
    currentBetValue = value;
    const auto it = std::find(bets.begin(), bets.end(), value);
    currentBetIndex = it == bets.end() ? -1 : static_cast<int>(it - bets.begin());
    OnBetChanged.raise(currentBetIndex, currentBetValue);
}

void BetManager::SetCurrentBetByIndex(int index) {
    // The range tests must come before the money test, which indexes the list.
    if (index < 0 || index >= static_cast<int>(bets.size()) ||
        Currency::GetValue() < bets[static_cast<std::size_t>(index)]) {
        ResetBet();
        return;
    }
    currentBetIndex = index;
    currentBetValue = bets[static_cast<std::size_t>(index)];
    OnBetChanged.raise(currentBetIndex, currentBetValue);
}

}  // namespace Game
