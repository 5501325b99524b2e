/*
 * Turns a click into a bet choice: the bet manager is asked for its largest or next affordable
 * value, which is then handed back to it as the selection.
 */
#include "minigames/frame/BetButton.hpp"

#include "minigames/frame/BetManager.hpp"

ENGINE_REGISTER_TYPE(Game::BetButton, "Game.BetButton", engine::Behaviour) {
    t.method("OnClick", &Game::BetButton::OnClick);
    t.method("Click", &Game::BetButton::Click);
}

namespace Game {

void BetButton::OnClick(bool maxBet) {
    if (!betManager) return;
    betManager->SetCurrentBetByValue(maxBet ? betManager->GetMaxBetValue() : betManager->GetNextBetValue());
}

void BetButton::remapReferences(const engine::CloneMap& map) { betManager = map.map(betManager); }

}  // namespace Game
