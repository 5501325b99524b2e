#pragma once
#include "minigames/frame/GambleManager.hpp"

namespace Game {

// Video poker's game manager. A hand: play takes the bet and deals; the
// face-up deal pauses for the player to hold cards; play again draws without
// a second bet; the face-up draw is ranked and paid. The machine is made from
// its template when the mini-game starts and destroyed when the manager is
// disabled.
class VideoPockerManager : public GambleManager {
    ENGINE_TYPE(VideoPockerManager)

    // 0 before the deal of a hand, 1 after it.
    int step = 0;

    // The draw in Pause, else a new hand; ignored while cards are being turned.
    void MakeAMove() override;
    void StartMiniGameProcess();
    void ContinueMiniGameProcess();
    void onEnable() override;
    // Poker hands only: the face-up deal pauses, the face-up draw wins or loses.
    void OnGambleCombinationDefined(const ICombination& combination) override;

protected:
    BetManager* Bets() const override;
    int PrizeOfWin() const override;
};

}  // namespace Game
