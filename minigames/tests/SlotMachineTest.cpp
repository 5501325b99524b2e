/*
 * Plays rounds of the slot game through SlotMachineManager and checks the money, game state, prize
 * and reel poses that result. The fixture builds a pay table, a machine and a screen, opens the
 * game and selects the bet of 20. MakeAMove then takes the bet and starts the spin, frames() lets
 * engine time pass, and the outcome is read from the manager and the player's money. The heard
 * list records state and money announcements in the order they arrive, each with the prize at that
 * moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/PlayerInfoManager.hpp"
#include "engine/math/Quat.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "minigames/frame/BetManager.hpp"
#include "minigames/frame/Currency.hpp"
#include "minigames/poker/CardCombinationManager.hpp"
#include "minigames/poker/VideoPockerManager.hpp"
#include "minigames/slot/ReelRotation.hpp"
#include "minigames/slot/SlotCombinationManager.hpp"
#include "minigames/slot/SlotMachine.hpp"
#include "minigames/slot/SlotMachineManager.hpp"
#include "minigames/slot/StopSpinning.hpp"

namespace {

using Game::GambleState;

// The 3D slot machine standing in the scene: two reels, one symbol (id 40)
// so every spin wins the pay table's only row, bets 10 and 20 paying 100 and 200.
class SlotMachine3D : public engine::testkit::EngineTest {
protected:
    SlotMachine3D() {
        object("Counters").addComponent<Game::PlayerInfoManager>();
        Game::PlayerInfoManager::SetMoney(1000);
        engine::GameObject& symbolObject = object("Symbol");
        symbol = &symbolObject.addComponent<Game::Slot>();
        symbol->id = 40;

        engine::GameObject& tableObject = object("PayTable");
        bets = &tableObject.addComponent<Game::BetManager>();
        bets->bets = {10, 20};
        auto& table = tableObject.addComponent<Game::SlotCombinationManager>();
        table.betManager = bets;
        // Prizes stand in the same order as the bets, so the bet of 20 at index 1 pays 200. The
        // symbol is listed twice, once for each reel.
        table.winCombinations = {{Game::SlotCombination({symbol, symbol}), {100, 200}}};

        engine::GameObject& machineObject = object("Machine");
        machine = &machineObject.addComponent<Game::SlotMachine>();
        // With one symbol to choose from, both reels must stop on id 40, which keeps the outcome
        // free of chance.
        machine->slots = {symbol};
        machine->timeToStopRotation = 2;
        for (const char* name : {"ReelA", "ReelB"}) {
            engine::GameObject& reelObject = machineObject.createChild(name);
            auto& reel = reelObject.addComponent<Game::ReelRotation>();
            reel.time = 1;
            reel.rotationSpeed = 90;
            machine->reels.emplace_back(&reel);
        }

        engine::GameObject& screen = object("Screen");
        screen.setActive(false);
        engine::GameObject& managerObject = object("SlotManager");
        manager = &managerObject.addComponent<Game::SlotMachineManager>();
        manager->MinigameUi = &screen;
        manager->gamble = machine;
        stop = &screen.addComponent<Game::StopSpinning>();
        stop->slotMachineManager = manager;

        // Both listeners are added before StartMiniGame, so anything announced while the game
        // opens would also end up in heard. The prize is read inside the callback, which shows
        // whether it was already set when the event fired.
        stateId = Game::GambleManager::OnGambleStateChanged.add([this](GambleState s) {
            heard.push_back("state " + std::to_string(static_cast<int>(s)) + " prize " +
                            std::to_string(Game::Currency::Prize));
        });
        moneyId = Game::GambleManager::OnGambleMoneyChanged.add([this](int money) {
            heard.push_back("money " + std::to_string(money) + " prize " + std::to_string(Game::Currency::Prize));
        });
        manager->StartMiniGame();
        bets->SetCurrentBetByIndex(1);
    }
    // The events are static and outlive the fixture, while the listeners capture `this`. Left
    // registered, they would write into a destroyed heard list during a later test.
    ~SlotMachine3D() override {
        Game::GambleManager::OnGambleStateChanged.remove(stateId);
        Game::GambleManager::OnGambleMoneyChanged.remove(moneyId);
    }

    Game::Slot* symbol = nullptr;
    Game::BetManager* bets = nullptr;
    Game::SlotMachine* machine = nullptr;
    Game::SlotMachineManager* manager = nullptr;
    Game::StopSpinning* stop = nullptr;
    std::vector<std::string> heard;
    engine::ListenerId stateId, moneyId;
};

TEST_F(SlotMachine3D, TheManagerPlaysTheMachineInTheSceneAndAWinPaysBeforeItIsAnnounced) {
    EXPECT_EQ(manager->GambleInst.get(), machine) << "the machine itself, not a copy";
    // Prize is static and could still hold a value from an earlier round; the first two expected
    // entries need it to be 0.
    Game::Currency::Prize = 0;
    manager->MakeAMove();
    EXPECT_EQ(stop->transform().localScale().x, 1.0f);
    frames(120);  // 2.4 s
    EXPECT_EQ(manager->GetCurrentGambleState(), GambleState::Win);
    EXPECT_EQ(Game::PlayerInfoManager::Money(), 1000 - 20 + 200);
    EXPECT_EQ(stop->transform().localScale().x, 0.0f);
    // The order is the point here: the bet goes first (1000 - 20 = 980), then the spin's state,
    // then the payment (980 + 200 = 1180) with the prize already set, and last the win. A listener
    // to the win can therefore read the final money and prize.
    EXPECT_EQ(heard, (std::vector<std::string>{"money 980 prize 0", "state 0 prize 0", "money 1180 prize 200",
                                               "state 2 prize 200"}));
}

TEST_F(SlotMachine3D, ASpinRunsWhileTheGameIsPausedAndTheReelsLandOnTheirSymbol) {
    // Scaled time stands still from here on, so the spin can finish only if it counts real time.
    time().setScale(0.0f);
    manager->MakeAMove();
    // 20 frames are 0.4 s, still inside the one second of each reel's `time`.
    frames(20);
    EXPECT_TRUE(machine->reels[0]->isRotating);
    frames(150);
    EXPECT_EQ(manager->GetCurrentGambleState(), GambleState::Win) << "real time went on";
    for (const auto& reel : machine->reels) {
        EXPECT_FALSE(reel->isRotating);
        // The expected angle about x is the symbol's id, 40 degrees.
        const engine::Quat expected = engine::Quat::fromEuler(40.0f, 0.0f, -90.0f);
        const engine::Quat actual = reel->transform().localRotation();
        // q and -q describe the same rotation, so the test takes the absolute value of the dot
        // product; 1 means equal orientation.
        EXPECT_NEAR(
            std::abs(expected.x * actual.x + expected.y * actual.y + expected.z * actual.z + expected.w * actual.w),
            1.0f, 1e-5f);
    }
}

TEST_F(SlotMachine3D, ClosingTheGameLeavesTheMachineAndDropsItsSpin) {
    manager->MakeAMove();
    // The manager's object is switched off, not the machine's. The 150 frames that follow last 3
    // s, longer than the 2.4 s in which an undisturbed spin wins, so a spin still running would
    // have paid by then.
    manager->gameObject().setActive(false);
    frames(150);
    EXPECT_TRUE(machine->gameObject().activeSelf());
    EXPECT_FALSE(machine->IsPlaying());
    EXPECT_EQ(Game::PlayerInfoManager::Money(), 980) << "the bet stays taken, nothing is paid";
}

TEST_F(SlotMachine3D, AStateChangeWithoutAMachineIsIgnored) {
    manager->GambleInst = {};
    // Drops what the setup may have recorded, so the check covers SetGambleState alone.
    heard.clear();
    manager->SetGambleState(GambleState::Win);
    EXPECT_TRUE(heard.empty());
    // Still the starting sum: selecting a bet in the fixture costs nothing until a move is made.
    EXPECT_EQ(Game::PlayerInfoManager::Money(), 1000);
}

TEST_F(SlotMachine3D, AnotherGamesManagerIgnoresTheSlotMachinesOutcome) {
    engine::GameObject& pokerTable = object("PokerTable");
    auto& pokerBets = pokerTable.addComponent<Game::BetManager>();
    pokerBets.bets = {10, 20};
    pokerTable.addComponent<Game::CardCombinationManager>().betManager = &pokerBets;
    auto& poker = object("Poker").addComponent<Game::VideoPockerManager>();
    poker.GambleInst = machine;  // as if a machine were open: it would react to any outcome
    manager->MakeAMove();
    frames(120);
    // Both managers live under the same static events, yet the win reaches the slot manager's
    // state and leaves the poker game's state and step as they were.
    EXPECT_EQ(poker.GetCurrentGambleState(), GambleState::Gambling);
    EXPECT_EQ(poker.step, 0);
    EXPECT_EQ(manager->GetCurrentGambleState(), GambleState::Win);
    poker.GambleInst = {};
}

}  // namespace
