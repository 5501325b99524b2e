/*
 * Decides whether one button of a mini-game screen can be pressed, by the button's type. Bet and
 * money events lead to a full recomputation from the bet manager and the currency, while the state
 * event either recomputes or sets the button directly. Since nothing is carried over between
 * recomputations, InteractButton can be called at any time.
 */
#include "minigames/screens/InteractableGambleButton.hpp"

#include <string>

#include "minigames/frame/BetManager.hpp"
#include "minigames/frame/Currency.hpp"
#include "minigames/frame/GambleManager.hpp"

ENGINE_REGISTER_TYPE(Game::InteractableGambleButton, "Game.InteractableGambleButton", engine::Behaviour) {
    t.method("InteractButton", &Game::InteractableGambleButton::InteractButton);
}

namespace Game {

void InteractableGambleButton::onEnable() {
    BetManager::OnBetChanged.add(*this, &InteractableGambleButton::OnBetChanged);
    GambleManager::OnGambleMoneyChanged.add(*this, &InteractableGambleButton::OnMoneyChanged);
    GambleManager::OnGambleStateChanged.add(*this, &InteractableGambleButton::OnStateChanged);
    // Sets the button at once, since the events tell only of later changes.
    InteractButton();
}

void InteractableGambleButton::onDisable() {
    BetManager::OnBetChanged.remove(*this, &InteractableGambleButton::OnBetChanged);
    GambleManager::OnGambleMoneyChanged.remove(*this, &InteractableGambleButton::OnMoneyChanged);
    GambleManager::OnGambleStateChanged.remove(*this, &InteractableGambleButton::OnStateChanged);
}

void InteractableGambleButton::SetInteractable(bool on) {
    if (button) button->setInteractable(on);
}

void InteractableGambleButton::InteractButton() {
    switch (gambleButtonType) {
        case GambleButtonType::BetStep: {
            // A next bet of 0, also used when there is no bet manager, turns the button off; the
            // label then reads "Bet 0".
            const int next = betManager ? betManager->GetNextBetValue() : 0;
            SetInteractable(next > 0);
            if (text) text->text = "Bet " + std::to_string(next);
            break;
        }
        case GambleButtonType::BetMax: SetInteractable(betManager && betManager->GetMaxBetValue() > 0); break;
        case GambleButtonType::Spin: {
            const int bet = betManager ? betManager->currentBetValue : 0;
            // Money equal to the bet is enough: a bet of 50 can be played with 50 but not with 49.
            // A bet of 0 is refused even though any money would cover it.
            SetInteractable(bet > 0 && Currency::GetValue() >= bet);
            break;
        }
        case GambleButtonType::Help: SetInteractable(true); break;
    }
}

// The passed values are ignored here and in OnMoneyChanged, because InteractButton reads the
// current ones itself.
void InteractableGambleButton::OnBetChanged(int, int) { InteractButton(); }

void InteractableGambleButton::OnMoneyChanged(int) { InteractButton(); }

void InteractableGambleButton::OnStateChanged(GambleState state) {
    switch (state) {
        case GambleState::Win:
        case GambleState::Lose: InteractButton(); break;
        // Turned on without looking at bet or money, so a paused play can go on even when the
        // money left is below the bet. The two bet buttons stay as they were.
        case GambleState::Pause:
            if (gambleButtonType == GambleButtonType::Spin || gambleButtonType == GambleButtonType::Help)
                SetInteractable(true);
            break;
        case GambleState::Gambling: SetInteractable(false); break;
    }
}

void InteractableGambleButton::remapReferences(const engine::CloneMap& map) {
    button = map.map(button);
    text = map.map(text);
    betManager = map.map(betManager);
}

}  // namespace Game
