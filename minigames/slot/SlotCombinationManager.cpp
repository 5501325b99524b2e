/*
 * Decides whether a spin pays and how much. CheckCombination stores the index of the matching row,
 * GetCurrentWinnerCombination turns that index back into a row, and GetPrize picks the row's
 * amount by the position of the bet. GetPrize reads the instance that onWake registers, so onWake
 * must have run first.
 */
#include "minigames/slot/SlotCombinationManager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "minigames/frame/BetManager.hpp"
#include "minigames/frame/CombinationManager.hpp"

ENGINE_REGISTER_TYPE(Game::SlotCombinationManager, "Game.SlotCombinationManager", engine::Behaviour) {}

namespace Game {

int SlotCombinationManager::WinCombination::GetPrize(int bet) const {
    const BetManager* bets = Instance().GetBetManager();
    if (!bets) return 0;
    const auto it = std::find(bets->bets.begin(), bets->bets.end(), bet);
    // With bets {10, 50, 100} and prizes {20, 90, 200}, a bet of 50 gives index 1 and pays 90; a
    // bet of 70 is not found and pays 0.
    const auto index = static_cast<std::size_t>(it - bets->bets.begin());
    if (it == bets->bets.end() || index >= prizes.size()) {
        engine::log::error("SlotCombinationManager: no prize for the bet " + std::to_string(bet));
        return 0;
    }
    return prizes[index];
}

SlotCombinationManager& SlotCombinationManager::Instance() { return instance.require(); }

const SlotCombinationManager::WinCombination* SlotCombinationManager::GetCurrentWinnerCombination() const {
    if (currentWinnerCombination < 0 || currentWinnerCombination >= static_cast<int>(winCombinations.size()))
        return nullptr;
    return &winCombinations[static_cast<std::size_t>(currentWinnerCombination)];
}

bool SlotCombinationManager::CheckCombination(const ICombination& outcome) {
    // A two-symbol row also matches a longer outcome that contains both, so a row of three equal
    // symbols must stand above the row of two.
    for (std::size_t i = 0; i < winCombinations.size(); ++i) {
        if (!winCombinations[i].slotCombination.Equals(&outcome)) continue;
        // Stored before the event, so a listener that asks for the current winner gets this row.
        currentWinnerCombination = static_cast<int>(i);
        CombinationManager::CallEvent(static_cast<int>(i));
        return true;
    }
    return false;
}

void SlotCombinationManager::onWake() { instance.set(*this); }

void SlotCombinationManager::remapReferences(const engine::CloneMap& map) {
    betManager = map.map(betManager);
    for (WinCombination& row : winCombinations)
        for (engine::Ref<Slot>& slot : row.slotCombination.slots) slot = map.map(slot);
}

}  // namespace Game
