/*
 * Connects the slot machine to its pay table and bets. A spin's outcome arrives in
 * OnGambleCombinationDefined, where the pay table looks for a matching row and the answer becomes
 * the win or lose state. PrizeOfWin reads the row left by that lookup. Both need a live
 * SlotCombinationManager, as Instance() throws without one.
 */
#include "minigames/slot/SlotMachineManager.hpp"

#include "engine/scene/GameObject.hpp"
#include "minigames/frame/BetManager.hpp"
#include "minigames/frame/Currency.hpp"
#include "minigames/slot/SlotCombinationManager.hpp"
#include "minigames/slot/SlotMachineBase.hpp"

ENGINE_REGISTER_TYPE(Game::SlotMachineManager, "Game.SlotMachineManager", Game::GambleManager) {}

namespace Game {

void SlotMachineManager::StartMiniGame() {
    if (MinigameUi) MinigameUi->setActive(true);
    // A machine that is already set is kept, so opening the mini-game again goes on with the same
    // one.
    if (!GambleInst) GambleInst = gamble;
    Money = Currency::GetValue();
}

void SlotMachineManager::MakeAMove() {
    if (Gamble* machine = Machine(); machine && machine->IsPlaying()) return;
    StartPlay();
}

void SlotMachineManager::onDisable() {
    if (MinigameUi) MinigameUi->setActive(false);
    // A spin left running would be decided after the player is gone, or
    // after he came back and chose another bet.
    if (SlotMachineBase* machine = GetSlotMachine()) machine->CancelSpin();
    Gamble::OnGambleCombinationDefined.remove(*this, &GambleManager::OnGambleCombinationDefined);
}

void SlotMachineManager::OnGambleCombinationDefined(const ICombination& combination) {
    if (!dynamic_cast<const SlotCombination*>(&combination)) return;
    // The lookup runs before the state changes, so code that reacts to a win can already read the
    // matching row.
    SetGambleState(SlotCombinationManager::Instance().CheckCombination(combination) ? GambleState::Win
                                                                                    : GambleState::Lose);
}

SlotMachineBase* SlotMachineManager::GetSlotMachine() const { return dynamic_cast<SlotMachineBase*>(Machine()); }

BetManager* SlotMachineManager::Bets() const { return SlotCombinationManager::Instance().GetBetManager(); }

int SlotMachineManager::PrizeOfWin() const {
    const SlotCombinationManager& table = SlotCombinationManager::Instance();
    const auto* row = table.GetCurrentWinnerCombination();
    const BetManager* bets = table.GetBetManager();
    // The row of the last match survives a later loss, so this amount has a meaning only after a
    // win.
    return row && bets ? row->GetPrize(bets->currentBetValue) : 0;
}

}  // namespace Game
