/*
 * Runs a mini-game session: it creates the machine, takes the stake, starts the play and pays the
 * prize. Money is a local copy, read from the player's counter at StartMiniGame and then moved in
 * step with it on each stake and prize. StartMiniGame has to come before StartPlay, and disabling
 * the manager ends the session by destroying the machine.
 */
#include "minigames/frame/GambleManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Quat.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "minigames/frame/BetManager.hpp"
#include "minigames/frame/Currency.hpp"

ENGINE_REGISTER_TYPE(Game::GambleManager, "Game.GambleManager", engine::Behaviour) {
    t.method("StartMiniGame", &Game::GambleManager::StartMiniGame);
    t.method("MakeAMove", &Game::GambleManager::MakeAMove);
}

namespace Game {

void GambleManager::StartMiniGame() {
    if (MinigameUi) MinigameUi->setActive(true);
    // A machine that still exists is kept, so repeated calls do not stack copies; onDisable clears
    // the reference, and the next start builds a new one.
    if (!GambleInst && gamble) {
        engine::GameObject& copy = engine::Engine::current().world().instantiate(
            gamble->gameObject(), kMachinePosition, engine::Quat::fromEuler(0.0f, 180.0f, 0.0f));
        copy.setActive(true);
        GambleInst = engine::Ref<Gamble>(copy.get<Gamble>());
    }
    Money = Currency::GetValue();
}

void GambleManager::onEnable() {
    Gamble::OnGambleCombinationDefined.add(*this, &GambleManager::OnGambleCombinationDefined);
    currentGambleState = GambleState::Gambling;
}

void GambleManager::onDisable() {
    if (MinigameUi) MinigameUi->setActive(false);
    if (Gamble* machine = GambleInst.get()) engine::Engine::current().world().destroy(machine->gameObject());
    GambleInst = {};
    Gamble::OnGambleCombinationDefined.remove(*this, &GambleManager::OnGambleCombinationDefined);
}

bool GambleManager::StartPlay() {
    BetManager* bets = Bets();
    Gamble* machine = Machine();
    if (!bets || !machine) return false;
    // The bet is subtracted in long long in the test below, so the difference cannot overflow an
    // int.
    const int bet = bets->currentBetValue;
    // The player's counter is asked too: the copy may be behind a change
    // made outside the mini-game, and the counter would take a bet it cannot cover.
    if (static_cast<long long>(Money) - bet < 0 || static_cast<long long>(Currency::GetValue()) - bet < 0) {
        engine::log::info("Game Over!");
        return false;
    }
    // The stake is booked and the Gambling state set before the machine starts, so an outcome
    // announced from within StartGambling would find the money already reduced and its own state
    // would not be overwritten. With 100 and a bet of 10 the play runs at 90, and a prize of 30
    // makes it 120.
    Currency::SubtractValue(bet);
    Money -= bet;
    CallEvent(Money);
    SetGambleState(GambleState::Gambling);
    machine->StartGambling();
    return true;
}

void GambleManager::SetGambleState(GambleState state) {
    // Without a machine nothing happens: no prize, no state change and no event.
    if (!Machine()) return;
    switch (state) {
        case GambleState::Gambling: engine::log::info("Gambling..."); break;
        case GambleState::Pause: engine::log::info("Paused"); break;
        case GambleState::Lose: engine::log::info("You lose"); break;
        case GambleState::Win: {
            engine::log::info("You win");
            const int prize = PrizeOfWin();
            Currency::AddValue(prize);
            Currency::Prize = prize;
            Money += prize;
            CallEvent(Money);
            break;
        }
    }
    // The state is set and announced after the prize is booked, so listeners to a win already see
    // the new money and Currency::Prize.
    currentGambleState = state;
    OnGambleStateChanged.raise(state);
}

void GambleManager::remapReferences(const engine::CloneMap& map) {
    MinigameUi = map.map(MinigameUi);
    gamble = map.map(gamble);
    GambleInst = map.map(GambleInst);
}

}  // namespace Game
