#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/event/Event.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "minigames/frame/Gamble.hpp"
#include "minigames/frame/GambleState.hpp"

namespace engine {
class GameObject;
}

namespace Game {

class BetManager;

// The game manager of one mini-game: owns the state of the current play,
// opens and closes the mini-game's screen, takes the bet, pays the prize and
// announces state and money changes.
//
// Money moves twice per play at most: the bet leaves the player's money when
// a play starts, the prize arrives when it is won. The player's counter is
// the only store; Money is a copy for display and the affordability test.
class GambleManager : public engine::Behaviour {
    ENGINE_TYPE(GambleManager)

    // Every manager's state changes.
    static inline engine::Event<GambleState> OnGambleStateChanged;
    // Every manager's Money after a change.
    static inline engine::Event<int> OnGambleMoneyChanged;

    // Where the machine of a started mini-game stands and how it is turned.
    static constexpr engine::Vec3 kMachinePosition{0.0f, 300.0f, 3.4f};

    // The mini-game's screen.
    engine::Ref<engine::GameObject> MinigameUi;
    // The player's money as taken when the mini-game started, kept in step
    // with each bet and prize.
    int Money = 0;
    // The machine: a template for video poker, the machine in the scene for the slot machine.
    engine::Ref<Gamble> gamble;
    int currentBetPrizePairIndex = -1;  // nothing reads it
    // The machine in use; empty until the mini-game starts.
    engine::Ref<Gamble> GambleInst;
    GambleState currentGambleState = GambleState::Gambling;

    // Shows the screen, creates the machine from the template when there is
    // none (at kMachinePosition, turned 180 degrees about the vertical axis)
    // and takes the player's money.
    virtual void StartMiniGame();
    // The player's play button.
    virtual void MakeAMove() = 0;
    void onEnable() override;
    void onDisable() override;
    // Logs the state, pays the prize of a win, stores the state and raises
    // OnGambleStateChanged. Ignored while there is no machine.
    virtual void SetGambleState(GambleState state);
    // Decides the play from the machine's outcome.
    virtual void OnGambleCombinationDefined(const ICombination& combination) = 0;

    void CallEvent(int money) { OnGambleMoneyChanged.raise(money); }
    GambleState GetCurrentGambleState() const { return currentGambleState; }

    void remapReferences(const engine::CloneMap& map) override;

protected:
    // The mini-game's bet selector (through its pay table); nullptr when there is none.
    virtual BetManager* Bets() const = 0;
    // The prize of the current winning row for the current bet; 0 when none is defined.
    virtual int PrizeOfWin() const = 0;

    // Starts a play with the current bet: "Game Over!" and nothing else when
    // Money or the player's money does not cover it; else takes the bet, enters Gambling and starts
    // the machine. Returns whether a play started.
    bool StartPlay();
    // The machine in use, when it is alive.
    Gamble* Machine() const { return GambleInst.get(); }
};

}  // namespace Game
