/*
 * Turns a finished poker hand into the pay-table row it wins, and a bet into that row's prize.
 * CheckCombination has the hand ranked, stores the resulting name in it and looks that name up
 * among the rows; the index found is kept as shared state. GetCurrentWinnerCombination later turns
 * that index back into a row, whose GetPrize gives the payout, so the check has to come first.
 */
#include "minigames/poker/CardCombinationManager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "minigames/frame/BetManager.hpp"
#include "minigames/frame/CombinationManager.hpp"
#include "minigames/poker/CardCombinationsContainer.hpp"

ENGINE_REGISTER_TYPE(Game::CardCombinationManager, "Game.CardCombinationManager", engine::Behaviour) {}

namespace Game {

int CardCombinationManager::WinCombination::GetPrize(int bet) const {
    const BetManager* bets = Instance().GetBetManager();
    if (!bets) return 0;
    // The bet's position selects the prize: with bets 1, 5 and 10, a bet of 5 is index 1 and pays
    // prizes[1].
    const auto it = std::find(bets->bets.begin(), bets->bets.end(), bet);
    const auto index = static_cast<std::size_t>(it - bets->bets.begin());
    if (it == bets->bets.end() || index >= prizes.size()) {
        engine::log::error("CardCombinationManager: no prize for the bet " + std::to_string(bet));
        return 0;
    }
    return prizes[index];
}

CardCombinationManager& CardCombinationManager::Instance() { return instance.require(); }

const CardCombinationManager::WinCombination* CardCombinationManager::GetCurrentWinnerCombination() const {
    if (currentWinnerCombination < 0 || currentWinnerCombination >= static_cast<int>(winCombinations.size()))
        return nullptr;
    return &winCombinations[static_cast<std::size_t>(currentWinnerCombination)];
}

bool CardCombinationManager::CheckCombination(CardCombination& hand) {
    const std::optional<VideopokerCombination> ranked = CardCombinationsContainer::Rank(hand.cards);
    if (!ranked) return false;
    hand.SetCombinationName(*ranked);
    return SetCurrentWinnerCombination(hand);
}

bool CardCombinationManager::SetCurrentWinnerCombination(const CardCombination& hand) {
    bool found = false;
    // The loop does not stop at a match, so with duplicate rows the last one stays current.
    // Without a match the index keeps its earlier value, and only the return value tells of the
    // miss.
    for (std::size_t i = 0; i < winCombinations.size(); ++i) {
        if (winCombinations[i].cardCombination.GetCombinationName() != hand.GetCombinationName()) continue;
        currentWinnerCombination = static_cast<int>(i);
        CombinationManager::CallEvent(static_cast<int>(i));
        found = true;
    }
    return found;
}

void CardCombinationManager::onWake() { instance.set(*this); }

void CardCombinationManager::remapReferences(const engine::CloneMap& map) { betManager = map.map(betManager); }

}  // namespace Game
