#pragma once
// The gambling mini-games as the game scene holds them: the slot machine's
// and video poker's screens (each a canvas shown by its game manager, with
// the pay table, the bet, play and help buttons, the money, the result and
// the back button), the mini-games menu (a snapping row of the two games
// and a start button), the shared button the world triggers offer a game
// with, and the triggers themselves.
//
// Bets are 10, 50, 100 and 500 for both games; every pay-table row pays a
// multiple of the bet.
#include <vector>

#include "engine/math/Vec3.hpp"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace Game {
class BetManager;
class CardCombinationManager;
class CardTable;
class EnterGambleButton;
class GambleManager;
class MiniGamesManager;
class MinigameManager;
class Slot;
class SlotCombinationManager;
class SlotMachineManager;
class UiSlotMachine;
class VideoPockerManager;
}  // namespace Game

namespace content::minigames {

// The parts both screens have.
struct GambleScreen {
    engine::GameObject* root = nullptr;  // the screen; its game manager sits on it
    Game::GambleManager* manager = nullptr;
    Game::BetManager* bets = nullptr;
    engine::Button* betStep = nullptr;
    engine::Button* betMax = nullptr;
    engine::Button* play = nullptr;
    engine::Button* help = nullptr;
    engine::Button* back = nullptr;  // closes the screen
    engine::Text* betStepLabel = nullptr;
    engine::Text* money = nullptr;
    engine::Text* result = nullptr;
    engine::GameObject* resultBackdrop = nullptr;
    engine::GameObject* payTableView = nullptr;  // rows under "Rows", bet headers under "Header"
};

struct SlotMachineScreen : GambleScreen {
    Game::SlotMachineManager* slotManager = nullptr;
    Game::UiSlotMachine* machine = nullptr;
    Game::SlotCombinationManager* payTable = nullptr;
    engine::Button* stop = nullptr;
    // Diamond, cherry, seven, lemon, horseshoe, heart.
    std::vector<Game::Slot*> symbols;
};

struct VideoPokerScreen : GambleScreen {
    Game::VideoPockerManager* pokerManager = nullptr;
    Game::CardCombinationManager* payTable = nullptr;
    Game::CardTable* table = nullptr;
    // The five card views, in table order; a tap holds or releases a card.
    std::vector<engine::Button*> cards;
};

struct MiniGamesMenu {
    engine::GameObject* root = nullptr;
    Game::MiniGamesManager* manager = nullptr;
    engine::GameObject* scrollView = nullptr;
    engine::Button* start = nullptr;
    // The shared button a world trigger shows; hidden until then.
    engine::Button* enterButton = nullptr;
    Game::MinigameManager* list = nullptr;
};

// The symbols' ids: the strip offset that shows each.
inline constexpr int kSlotSymbolIds[] = {0, 150, 300, 450, 600, 750};
inline constexpr int kBets[] = {10, 50, 100, 500};

// Each screen is built hidden; its manager shows it when the game starts.
SlotMachineScreen buildSlotMachineScreen(engine::Scene& scene);
VideoPokerScreen buildVideoPokerScreen(engine::Scene& scene);
// The menu over the two games (slot machine first), shown; the screens'
// back buttons bring the menu's list back.
MiniGamesMenu buildMiniGamesMenu(engine::Scene& scene, const SlotMachineScreen& slot, const VideoPokerScreen& poker);
// A place that offers the mini-game at `miniGameIndex` of the menu's list
// while the player stands in its box.
Game::EnterGambleButton& buildMiniGameTrigger(engine::Scene& scene, int miniGameIndex, engine::Vec3 at,
                                              engine::Vec3 size);

}  // namespace content::minigames
