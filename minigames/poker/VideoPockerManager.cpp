/*
 * Drives a hand of video poker through two face-up turns. MakeAMove starts or resumes the machine,
 * and the machine's outcome is handled in OnGambleCombinationDefined. There step tells whether the
 * outcome is the deal or the draw, while currentGambleState tells the next press whether to draw
 * or start anew.
 */
#include "minigames/poker/VideoPockerManager.hpp"

#include "minigames/frame/BetManager.hpp"
#include "minigames/poker/CardCombinationManager.hpp"

ENGINE_REGISTER_TYPE(Game::VideoPockerManager, "Game.VideoPockerManager", Game::GambleManager) {}

namespace Game {

void VideoPockerManager::onEnable() {
    GambleManager::onEnable();
    step = 0;
}

void VideoPockerManager::MakeAMove() {
    if (Gamble* machine = Machine(); machine && machine->IsPlaying()) return;
    if (currentGambleState == GambleState::Pause) ContinueMiniGameProcess();
    else StartMiniGameProcess();
}

void VideoPockerManager::StartMiniGameProcess() { StartPlay(); }

void VideoPockerManager::ContinueMiniGameProcess() {
    Gamble* machine = Machine();
    if (!machine) return;
    SetGambleState(GambleState::Gambling);
    machine->ContinueGambling();
}

void VideoPockerManager::OnGambleCombinationDefined(const ICombination& combination) {
    const auto* dealt = dynamic_cast<const CardCombination*>(&combination);
    if (!dealt) return;
    if (step == 0) {
        SetGambleState(GambleState::Pause);
        step = 1;
        return;
    }
    // The outcome is const and CheckCombination writes the hand's name, so it gets a copy.
    CardCombination hand = *dealt;
    // The check runs before the state is set: entering Win pays the prize of the current row, and
    // the check is what selects that row.
    SetGambleState(CardCombinationManager::Instance().CheckCombination(hand) ? GambleState::Win : GambleState::Lose);
    step = 0;
}

BetManager* VideoPockerManager::Bets() const { return CardCombinationManager::Instance().GetBetManager(); }

int VideoPockerManager::PrizeOfWin() const {
    const CardCombinationManager& table = CardCombinationManager::Instance();
    const auto* row = table.GetCurrentWinnerCombination();
    const BetManager* bets = table.GetBetManager();
    return row && bets ? row->GetPrize(bets->currentBetValue) : 0;
}

}  // namespace Game
