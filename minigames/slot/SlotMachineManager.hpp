#pragma once
#include "minigames/frame/GambleManager.hpp"

namespace Game {

class SlotMachineBase;

// The slot machine's game manager. Its machine is the one placed in the
// scene: starting the mini-game uses it as it is, and closing the mini-game
// leaves it there.
class SlotMachineManager : public GambleManager {
    ENGINE_TYPE(SlotMachineManager)

    void StartMiniGame() override;
    // Starts a spin with the pay table's current bet; ignored while a spin runs.
    void MakeAMove() override;
    // Hides the screen and drops a running spin (its bet stays taken, nothing is paid).
    void onDisable() override;
    // A slot outcome wins when a pay-table row matches it; outcomes of
    // other machines are not this manager's.
    void OnGambleCombinationDefined(const ICombination& combination) override;

    // The machine in use, or nullptr.
    SlotMachineBase* GetSlotMachine() const;

protected:
    BetManager* Bets() const override;
    int PrizeOfWin() const override;
};

}  // namespace Game
