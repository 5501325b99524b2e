/*
 * Builds the slot machine and video poker screens, the menu that offers them and the places in the
 * world that lead to them. Each screen is put together while switched off: bets and pay table
 * first, then the game and its manager, then the pay table view and the controls common to both.
 * The builders return structs of pointers to what they made, and the menu reads the managers and
 * back buttons from them, so both screens must exist before it. Buttons mostly reach their
 * components through stored calls that name the method as a string, so a renamed method has to be
 * renamed here too.
 */
#include "content/minigames/MiniGameScreens.hpp"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "content/screens/ScreenWidgets.hpp"
#include "economy/shop/SnapScrolling.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/math/Gradient.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "minigames/frame/BetButton.hpp"
#include "minigames/frame/BetManager.hpp"
#include "minigames/poker/Card.hpp"
#include "minigames/poker/CardCombinationManager.hpp"
#include "minigames/poker/CardTable.hpp"
#include "minigames/poker/InteractableCard.hpp"
#include "minigames/poker/VideoPockerManager.hpp"
#include "minigames/poker/Videopoker.hpp"
#include "minigames/screens/BetHighlighter.hpp"
#include "minigames/screens/BetInterface.hpp"
#include "minigames/screens/BetInterfaceVideoPoker.hpp"
#include "minigames/screens/CombinationHighlighter.hpp"
#include "minigames/screens/CurrentGambleMoney.hpp"
#include "minigames/screens/EnterGambleButton.hpp"
#include "minigames/screens/InteractableGambleButton.hpp"
#include "minigames/screens/MiniGamesManager.hpp"
#include "minigames/screens/MinigameManager.hpp"
#include "minigames/screens/TextViewGambleResult.hpp"
#include "minigames/screens/UiGambleManager.hpp"
#include "minigames/slot/SlotCombinationManager.hpp"
#include "minigames/slot/SlotMachineManager.hpp"
#include "minigames/slot/StopSpinning.hpp"
#include "minigames/slot/UiSlotMachine.hpp"

namespace content::minigames {
namespace {

using screens::box;
using screens::label;
using screens::rectOf;

// The unlit colour has zero alpha, so a highlight picture can stay in place and enabled without
// being seen.
const engine::Color kLit{1.0f, 0.85f, 0.2f, 1.0f};
const engine::Color kUnlit{1.0f, 1.0f, 1.0f, 0.0f};

// Both this and Times read kBets in order, which keeps the prizes lined up with the bets by index.
std::vector<int> Bets() { return {std::begin(kBets), std::end(kBets)}; }

// Gives one prize per bet, the bet times the multiple: at a multiple of 50, a bet of 10 has a
// prize of 500.
std::vector<int> Times(int multiple) {
    std::vector<int> prizes;
    for (int bet : kBets) prizes.push_back(bet * multiple);
    return prizes;
}

// A plain picture of one colour, for the symbols, cards and game icons the
// art would give.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    // The picture is told apart by the sprite's name alone. If no sprite could be made, the empty
    // pointer is returned as it is.
    auto sprite = engine::Sprite::create(std::make_shared<engine::Texture2D>(4, 4));
    if (sprite) sprite->setName(name);
    return sprite;
}

// The picture on the button's own object doubles as its target graphic. `captionOut` is for
// callers that need the caption text later, as the bet step button does.
engine::Button& AddButton(engine::GameObject& parent, const char* name, engine::Vec2 at, const char* caption,
                          engine::Text** captionOut = nullptr) {
    engine::GameObject& o = box(parent, name, {250.0f, 100.0f}, at);
    engine::Image& face = o.addComponent<engine::Image>();
    engine::Button& button = o.addComponent<engine::Button>();
    button.targetGraphic = &face;
    engine::Text& text = label(o, "Label", {250.0f, 100.0f});
    text.text = caption;
    if (captionOut) *captionOut = &text;
    return button;
}

// Marks a button with the rule that says when it can be pressed.
void Guard(engine::Button& button, Game::GambleButtonType type, Game::BetManager& bets, engine::Text* text = nullptr) {
    // The guard sits on the button's own object and watches the bet manager of the same screen.
    // `text` stays null for buttons whose caption the guard has no part in.
    auto& guard = button.gameObject().addComponent<Game::InteractableGambleButton>();
    guard.button = &button;
    guard.text = text;
    guard.gambleButtonType = type;
    guard.betManager = &bets;
}

// The pay table's view: the rows under "Rows" (a grid one row wide), the bet
// header under "Header", and its templates.
template <class View>
View& BuildPayTableView(engine::GameObject& screen, engine::GameObject& templates, Game::BetManager& bets,
                        GambleScreen& out, bool textCombination) {
    // `View` can be any component with the fields set at the end of this function. The caller
    // still has to set its combinationManager and then switch on `out.payTableView`, in that
    // order.
    engine::GameObject& view = box(screen, "PayTable", {1200.0f, 420.0f}, {0.0f, 280.0f});
    view.setActive(false);  // enabled once its pay table is in place (it builds when enabled)
    engine::GameObject& header = box(view, "Header", {1200.0f, 40.0f}, {0.0f, 190.0f});
    auto& headerLayout = header.addComponent<engine::VerticalLayoutGroup>();
    // With child control off, the layout only places the header cells and leaves them their own
    // size.
    headerLayout.childControlWidth = false;
    headerLayout.childControlHeight = false;
    // The grid cells are as wide as this box, which forces a single column. At 40 high, the nine
    // poker hands fill its 360 exactly and the seven slot rows take 280, so a tenth row would run
    // over.
    engine::GameObject& rows = box(view, "Rows", {1200.0f, 360.0f}, {0.0f, -20.0f});
    auto& grid = rows.addComponent<engine::GridLayoutGroup>();
    grid.cellSize = {1200.0f, 40.0f};

    // The row, prize and symbol are patterns for the view, kept under the switched-off "Templates"
    // object so that they are not shown themselves.
    engine::GameObject& row = box(templates, "RowTemplate", {1200.0f, 40.0f});
    engine::Image& rowLight = row.addComponent<engine::Image>();
    // A highlight is only decoration, so it must not catch taps.
    rowLight.raycastTarget = false;
    rowLight.setColor(kUnlit);
    auto& rowHighlighter = row.addComponent<Game::CombinationHighlighter>();
    rowHighlighter.image = &rowLight;
    rowHighlighter.onColor = kLit;
    rowHighlighter.offColor = kUnlit;
    // The colour runs from lit through white at the halfway point and back to lit, with full alpha
    // all the way. Starting and ending on the same colour means a repeated run has no jump.
    rowHighlighter.colorAnimation =
        engine::Gradient({{kLit, 0.0f}, {engine::Color::white(), 0.5f}, {kLit, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    // The two containers share the row without overlapping: widths of 400 and 800 centred at -400
    // and 200 cover -600 to -200 and -200 to 600.
    engine::GameObject& combinationCell = box(row, "CombinationContainer", {400.0f, 40.0f}, {-400.0f, 0.0f});
    auto& combinationLayout = combinationCell.addComponent<engine::HorizontalLayoutGroup>();
    combinationLayout.childControlWidth = false;
    combinationLayout.childControlHeight = false;
    engine::GameObject& prizeCells = box(row, "PrizeContainer", {800.0f, 40.0f}, {200.0f, 0.0f});
    auto& prizeLayout = prizeCells.addComponent<engine::HorizontalLayoutGroup>();
    prizeLayout.childControlWidth = false;
    prizeLayout.childControlHeight = false;

    // Five cells of this width take 750 of the prize container's 800; a sixth would need 900.
    engine::GameObject& prize = box(templates, "PrizeTemplate", {150.0f, 40.0f});
    label(prize, "Value", {150.0f, 40.0f});
    engine::GameObject& light = box(prize, "Highlight", {150.0f, 40.0f});
    engine::Image& lightImage = light.addComponent<engine::Image>();
    lightImage.raycastTarget = false;
    lightImage.setColor(kUnlit);
    auto& betHighlighter = light.addComponent<Game::BetHighlighter>();
    betHighlighter.image = &lightImage;
    betHighlighter.onColor = kLit;
    betHighlighter.offColor = kUnlit;

    // Poker hands are shown by name and slot combinations by pictures. Three pictures of 40 take
    // 120 of the 400 wide container, while a hand's name gets a label of 300 that reaches beyond
    // its small parent.
    engine::GameObject& symbol = box(templates, "CombinationTemplate", {40.0f, 40.0f});
    if (textCombination) label(symbol, "Name", {300.0f, 40.0f});
    else symbol.addComponent<engine::Image>().raycastTarget = false;

    // The view component is added while its object is switched off, so its fields are filled
    // before it is first enabled.
    View& table = view.addComponent<View>();
    table.betContainer = &rectOf(header);
    table.winContainer = &rectOf(rows);
    table.win = &row;
    table.prize = &prize;
    table.combination = &symbol;
    table.betManager = &bets;
    out.payTableView = &view;
    return table;
}

// The money, the bet and play buttons, the help toggle and the result view
// with the back button, the same on both screens.
void BuildCommonParts(engine::GameObject& screen, Game::GambleManager& manager, Game::BetManager& bets,
                      GambleScreen& out) {
    // Call this after BuildPayTableView: the help button below takes `out.payTableView` as it
    // stands now, and with an empty reference a press would do nothing.
    out.root = &screen;
    out.manager = &manager;
    out.bets = &bets;

    engine::Text& money = label(screen, "Money", {400.0f, 80.0f}, {-700.0f, 480.0f});
    screen.addComponent<Game::CurrentGambleMoney>().text = &money;
    out.money = &money;

    // The caption is kept in `out` and also given to the guard, unlike those of the other buttons.
    out.betStep = &AddButton(screen, "BetStepButton", {-600.0f, -350.0f}, "Bet", &out.betStepLabel);
    auto& step = out.betStep->gameObject().addComponent<Game::BetButton>();
    step.betManager = &bets;
    out.betStep->onClick.addStored(&step, "Click");
    Guard(*out.betStep, Game::GambleButtonType::BetStep, bets, out.betStepLabel);

    out.betMax = &AddButton(screen, "BetMaxButton", {-300.0f, -350.0f}, "Max bet");
    auto& max = out.betMax->gameObject().addComponent<Game::BetButton>();
    max.betManager = &bets;
    // This flag is all that sets the component apart from the one on the bet step button.
    max.isMaxBet = true;
    out.betMax->onClick.addStored(&max, "Click");
    Guard(*out.betMax, Game::GambleButtonType::BetMax, bets);

    out.play = &AddButton(screen, "PlayButton", {0.0f, -350.0f}, "Play");
    // The manager is taken by its base class, so the same button plays a spin on one screen and a
    // poker move on the other.
    out.play->onClick.addStored(&manager, "MakeAMove");
    Guard(*out.play, Game::GambleButtonType::Spin, bets);

    // Help shows the pay table, or hides it again.
    out.help = &AddButton(screen, "HelpButton", {300.0f, -350.0f}, "Help");
    Guard(*out.help, Game::GambleButtonType::Help, bets);
    // The handler outlives this function and `out` is a local of the builder, so it captures its
    // own reference by value. The reference is checked on each press in case the view is gone by
    // then.
    engine::Ref<engine::GameObject> payTable(out.payTableView);
    out.help->onClick.add([payTable] {
        if (engine::GameObject* view = payTable.get()) view->setActive(!view->activeSelf());
    });

    // The backdrop covers y from -260 to -60 and so overlaps the lower part of the poker cards,
    // which reach down to -140. With raycasts off, its picture does not take the taps meant for
    // them.
    engine::GameObject& backdrop = box(screen, "ResultBackdrop", {800.0f, 200.0f}, {0.0f, -160.0f});
    backdrop.addComponent<engine::Image>().raycastTarget = false;
    engine::Text& resultText = label(backdrop, "Text", {800.0f, 200.0f});
    auto& resultView = backdrop.addComponent<Game::TextViewGambleResult>();
    resultView.text = &resultText;
    resultView.loseText = "No luck this time";
    resultView.audioSource = &backdrop.addComponent<engine::AudioSource>();
    // Otherwise the source would play whenever the backdrop is switched on, instead of when the
    // result view asks for it.
    resultView.audioSource->playOnAwake = false;
    backdrop.setActive(false);
    out.result = &resultText;
    out.resultBackdrop = &backdrop;

    // Back only hides this screen. The menu builder later adds a second call to the same button,
    // which brings the list of games back.
    out.back = &AddButton(screen, "BackButton", {750.0f, 480.0f}, "Back");
    engine::Ref<engine::GameObject> root(&screen);
    out.back->onClick.add([root] {
        if (engine::GameObject* s = root.get()) s->setActive(false);
    });

    // The result manager comes last because it points at the result view, the backdrop and the
    // back button made above.
    auto& results = screen.addComponent<Game::UiGambleManager>();
    results.viewGambleResult = &resultView;
    results.resultBackground = &backdrop;
    results.viewBackButton = &out.back->gameObject();
}

// The screen is switched off before any component is added, so nothing on it wakes up half wired.
// The builders leave it off, and it is handed to the game's manager as MinigameUi.
engine::GameObject& NewScreen(engine::Scene& scene, const char* name) {
    engine::GameObject& screen = scene.createObject(name, true);
    screen.setActive(false);
    screen.addComponent<engine::Canvas>();
    return screen;
}

}  // namespace

// The order follows what refers to what: the symbols come first because both the pay table and the
// reels use them, and the manager follows the machine it runs. The returned pointers refer to
// scene objects and are good only as long as those exist.
SlotMachineScreen buildSlotMachineScreen(engine::Scene& scene) {
    SlotMachineScreen out;
    engine::GameObject& screen = NewScreen(scene, "SlotMachineScreen");
    engine::GameObject& templates = screen.createChild("Templates", true);
    templates.setActive(false);

    // The symbols, with the pictures the pay table shows.
    static constexpr std::array<const char*, 6> kNames{"Diamond", "Cherry", "Seven", "Lemon", "Horseshoe", "Heart"};
    engine::GameObject& symbols = templates.createChild("Symbols", true);
    // The index `i` ties kNames to kSlotSymbolIds here, and to the reel's picture fields further
    // down. A symbol added or moved in one list has to be added or moved in all three.
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        engine::GameObject& o = box(symbols, kNames[i], {100.0f, 100.0f});
        o.addComponent<engine::Image>().sprite = Picture(kNames[i]);
        Game::Slot& slot = o.addComponent<Game::Slot>();
        slot.id = kSlotSymbolIds[i];
        out.symbols.push_back(&slot);
    }
    // Finds a symbol by its exact name. The std::string makes this a comparison of text rather
    // than of pointers, and a name that is not in kNames gives an empty reference.
    auto symbol = [&](const char* name) {
        for (std::size_t i = 0; i < kNames.size(); ++i)
            if (std::string(kNames[i]) == name) return engine::Ref<Game::Slot>(out.symbols[i]);
        return engine::Ref<Game::Slot>();
    };
    // Turns symbol names and a multiple into a pay table row: two cherries with 2 become two
    // references to the same Slot and a prize of twice each bet.
    auto row = [&](std::vector<const char*> names, int multiple) {
        std::vector<engine::Ref<Game::Slot>> list;
        for (const char* n : names) list.push_back(symbol(n));
        return Game::SlotCombinationManager::WinCombination{Game::SlotCombination(list), Times(multiple)};
    };

    // Each screen has its own bet manager, so a bet chosen on one does not carry over to the
    // other. The pay table shares the object and reads the same bets.
    engine::GameObject& tableObject = screen.createChild("Bets", true);
    Game::BetManager& bets = tableObject.addComponent<Game::BetManager>();
    bets.bets = Bets();
    Game::SlotCombinationManager& payTable = tableObject.addComponent<Game::SlotCombinationManager>();
    payTable.betManager = &bets;
    // The rows run from the best paid to the least. Three cherries also contain the pair, and
    // their row (10 times the bet) stands ahead of the pair's (2 times).
    payTable.winCombinations = {row({"Seven", "Seven", "Seven"}, 50),
                                row({"Diamond", "Diamond", "Diamond"}, 30),
                                row({"Horseshoe", "Horseshoe", "Horseshoe"}, 20),
                                row({"Heart", "Heart", "Heart"}, 15),
                                row({"Lemon", "Lemon", "Lemon"}, 12),
                                row({"Cherry", "Cherry", "Cherry"}, 10),
                                row({"Cherry", "Cherry"}, 2)};
    out.payTable = &payTable;

    // Three reels, each a strip of the six pictures.
    engine::GameObject& machineObject = box(screen, "Machine", {700.0f, 250.0f}, {0.0f, 0.0f});
    Game::UiSlotMachine& machine = machineObject.addComponent<Game::UiSlotMachine>();
    machine.timeToStopRotation = 3;
    for (Game::Slot* s : out.symbols) machine.slots.emplace_back(s);
    // The reels are centred at -230, 0 and 230. Being 200 wide, they leave gaps of 30 and cover
    // -330 to 330 of the 700 wide machine.
    for (int r = 0; r < 3; ++r) {
        engine::GameObject& reelObject =
            box(machineObject, ("Reel" + std::to_string(r)).c_str(), {200.0f, 200.0f}, {-230.0f + 230.0f * r, 0.0f});
        // The sound loops because a spin has no fixed clip length to match, and it stays silent
        // until something starts it.
        auto& sound = reelObject.addComponent<engine::AudioSource>();
        sound.playOnAwake = false;
        sound.loop = true;
        Game::UiReelRotation& reel = reelObject.addComponent<Game::UiReelRotation>();
        reel.time = 2;
        // The strip is the part that scrolls inside the reel. Its height of 900 is six pictures of
        // 150.
        engine::GameObject& strip = box(reelObject, "Strip", {200.0f, 900.0f});
        reel.scrollingPanel = &rectOf(strip);
        // The reel has a named field for each picture, so pointers to the fields are listed in the
        // order of kNames and the loop can fill them by index.
        std::array<engine::Ref<engine::RectTransform>*, 6> slots{&reel.diamondUi, &reel.cherryUi,    &reel.sevenUi,
                                                                 &reel.lemonUi,   &reel.horseshoeUi, &reel.heartUi};
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            // The symbol's ID is also the height of its picture on the strip, so changing an ID
            // moves the picture as well.
            engine::GameObject& picture =
                box(strip, kNames[i], {150.0f, 150.0f}, {0.0f, static_cast<float>(kSlotSymbolIds[i])});
            engine::Image& image = picture.addComponent<engine::Image>();
            image.raycastTarget = false;
            // The reel borrows the symbol's own sprite, which keeps both showing the same picture.
            image.sprite = out.symbols[i]->gameObject().get<engine::Image>()->sprite;
            *slots[i] = &rectOf(picture);
        }
        machine.reels.emplace_back(&reel);
    }
    out.machine = &machine;

    // The manager sits on the screen itself and is passed on to the common parts, where the play
    // button calls it.
    Game::SlotMachineManager& manager = screen.addComponent<Game::SlotMachineManager>();
    manager.MinigameUi = &screen;
    manager.gamble = &machine;
    out.slotManager = &manager;

    Game::BetInterface& view = BuildPayTableView<Game::BetInterface>(screen, templates, bets, out, false);
    view.combinationManager = &payTable;
    // The screen is still off, so this only sets the view's own flag. The view is enabled once the
    // screen is shown, with its pay table already set.
    out.payTableView->setActive(true);
    BuildCommonParts(screen, manager, bets, out);

    // Only the slot machine has a stop button, so it is added after the common parts, to the right
    // of Help.
    out.stop = &AddButton(screen, "StopButton", {600.0f, -350.0f}, "Stop");
    auto& stop = out.stop->gameObject().addComponent<Game::StopSpinning>();
    stop.slotMachineManager = &manager;
    out.stop->onClick.addStored(&stop, "OnClick");
    return out;
}

// Follows the same order as the slot machine screen, but the hands are told by name rather than by
// symbols, and the game component lives under the templates instead of in a visible machine.
VideoPokerScreen buildVideoPokerScreen(engine::Scene& scene) {
    VideoPokerScreen out;
    engine::GameObject& screen = NewScreen(scene, "VideoPokerScreen");
    engine::GameObject& templates = screen.createChild("Templates", true);
    templates.setActive(false);

    engine::GameObject& tableObject = screen.createChild("Bets", true);
    Game::BetManager& bets = tableObject.addComponent<Game::BetManager>();
    bets.bets = Bets();
    Game::CardCombinationManager& payTable = tableObject.addComponent<Game::CardCombinationManager>();
    payTable.betManager = &bets;
    using V = Game::VideopokerCombination;
    // Multiples of the bet, best hand first: a bet of 10 has a prize of 2500 on a royal flush and
    // of 10, the bet itself, on jacks or better.
    const std::array<std::pair<V, int>, 9> rows{{{V::RoyalFlush, 250},
                                                 {V::StraightFlush, 50},
                                                 {V::FourOfAKind, 25},
                                                 {V::FullHouse, 9},
                                                 {V::Flush, 6},
                                                 {V::Straight, 4},
                                                 {V::ThreeOfAKind, 3},
                                                 {V::TwoPairs, 2},
                                                 {V::JacksOrBetter, 1}}};
    // A row holds the name of a hand, not cards, which is why this screen asks for the text form
    // of the pay table view.
    for (const auto& [hand, multiple] : rows) {
        Game::CardCombinationManager::WinCombination r;
        r.cardCombination.SetCombinationName(hand);
        r.prizes = Times(multiple);
        payTable.winCombinations.push_back(r);
    }
    out.payTable = &payTable;

    // The five card views: the face, the back side and the hold marker.
    engine::GameObject& tableView = box(screen, "Table", {1400.0f, 300.0f}, {0.0f, 0.0f});
    Game::CardTable& table = tableView.addComponent<Game::CardTable>();
    // The cards are centred from -500 to 500 in steps of 250. At 200 wide they leave gaps of 50
    // and cover 1200 of the table's 1400.
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& cardObject =
            box(tableView, ("Card" + std::to_string(i)).c_str(), {200.0f, 280.0f}, {-500.0f + 250.0f * i, 0.0f});
        engine::Image& face = cardObject.addComponent<engine::Image>();
        Game::Card& card = cardObject.addComponent<Game::Card>();
        auto& view = cardObject.addComponent<Game::InteractableCard>();
        // The back is as large as the card and hides the face completely, yet with raycasts off
        // the face stays the target of a tap.
        engine::GameObject& back = box(cardObject, "Back", {200.0f, 280.0f});
        back.addComponent<engine::Image>().raycastTarget = false;
        // The marker spans y from 130 to 190, so it straddles the card's top edge at 140. It stays
        // hidden until the card is held.
        engine::GameObject& held = box(cardObject, "Held", {200.0f, 60.0f}, {0.0f, 160.0f});
        label(held, "Label", {200.0f, 60.0f}).text = "HELD";
        held.setActive(false);
        view.backside = &back;
        view.selected = &held;
        // The whole card is the button. The table gets the Card component and `out.cards` the
        // button, both in order from left to right.
        engine::Button& tap = cardObject.addComponent<engine::Button>();
        tap.targetGraphic = &face;
        tap.onClick.addStored(&view, "SetSelected");
        table.cards.emplace_back(&card);
        out.cards.push_back(&tap);
    }
    out.table = &table;

    // The deck: 52 cards, ranks 2 to 14 in each suit.
    auto deck = std::make_shared<Game::Deck>();
    // The names are picked by the same number that is cast to Game::Suits, so they must stand in
    // the order of that enum. Ranks appear as plain numbers in the sprite names, as in "11 of
    // Clubs".
    static constexpr std::array<const char*, 4> kSuits{"Hearts", "Diamonds", "Clubs", "Spades"};
    for (int s = 0; s < 4; ++s)
        for (int rank = 2; rank <= 14; ++rank)
            deck->cards.push_back({static_cast<Game::Suits>(s), rank,
                                   Picture(std::to_string(rank) + " of " + kSuits[static_cast<std::size_t>(s)])});
    // The component shares ownership of the deck, which therefore outlives this function.
    engine::GameObject& machineTemplate = templates.createChild("Videopoker");
    machineTemplate.addComponent<Game::Videopoker>().deck = deck;

    Game::VideoPockerManager& manager = screen.addComponent<Game::VideoPockerManager>();
    manager.MinigameUi = &screen;
    // The manager refers to the game on the template object, which is switched off along with its
    // parent.
    manager.gamble = machineTemplate.get<Game::Videopoker>();
    out.pokerManager = &manager;

    Game::BetInterfaceVideoPoker& view =
        BuildPayTableView<Game::BetInterfaceVideoPoker>(screen, templates, bets, out, true);
    view.combinationManager = &payTable;
    out.payTableView->setActive(true);
    BuildCommonParts(screen, manager, bets, out);
    return out;
}

// Both screens must be complete, because their managers and back buttons are used without a check.
// Calling this twice for the same screens would add the back buttons' extra call twice.
MiniGamesMenu buildMiniGamesMenu(engine::Scene& scene, const SlotMachineScreen& slot, const VideoPokerScreen& poker) {
    MiniGamesMenu out;
    // The menu is wired while switched off and switched on in the last step, so its components
    // wake with their fields set.
    engine::GameObject& root = scene.createObject("MiniGamesMenu", true);
    root.setActive(false);
    root.addComponent<engine::Canvas>();
    out.root = &root;

    engine::GameObject& scrollView = box(root, "ScrollView", {800.0f, 400.0f}, {0.0f, 100.0f});
    // This picture gives the scroll view a surface to drag on; the entries' own pictures let
    // raycasts through to it.
    scrollView.addComponent<engine::Image>();
    auto& scroll = scrollView.addComponent<engine::ScrollRect>();
    scroll.vertical = false;
    // The content is no wider than the view, so a clamped or elastic scroll would pull it back to
    // its start and work against the snapping.
    scroll.movementType = engine::ScrollRect::MovementType::Unrestricted;
    engine::GameObject& content = box(scrollView, "Content", {800.0f, 400.0f});
    scroll.content = &rectOf(content);
    engine::GameObject& entryTemplate = box(root, "EntryTemplate", {400.0f, 300.0f});
    entryTemplate.setActive(false);

    std::vector<engine::Ref<engine::GameObject>> entries;
    // The order matters: entry 0 is the slot machine and entry 1 is poker, as in the manager list
    // below. The entries have the same 400 by 300 size as the template.
    for (const char* name : {"SlotMachine", "VideoPoker"}) {
        engine::GameObject& entry = box(content, name, {400.0f, 300.0f});
        entry.addComponent<engine::Image>().raycastTarget = false;
        label(entry, "Label", {400.0f, 80.0f}).text = name;
        entries.emplace_back(&entry);
    }
    auto& snap = content.addComponent<Game::SnapScrolling>();
    snap.panOffset = 100;
    snap.snapSpeed = 10.0f;
    snap.scaleOffset = 2.0f;
    snap.scaleSpeed = 10.0f;
    snap.panPrefab = &entryTemplate;
    snap.scrollRect = &scroll;
    // The snapping is told when a drag begins and ends, so it can tell the player's movement from
    // its own. The trigger shares the object with the scroll rect, so both see the same drags.
    auto& drags = scrollView.addComponent<engine::EventTrigger>();
    drags.entry(engine::PointerEventType::BeginDrag).addStored(&snap, "Scrolling", true);
    drags.entry(engine::PointerEventType::EndDrag).addStored(&snap, "Scrolling", false);

    Game::MiniGamesManager& manager = root.addComponent<Game::MiniGamesManager>();
    manager.scrollView = &scrollView;
    manager.miniGamesMenu = &snap;
    // Keep this in the order of the entries, since the two lists are matched by position.
    manager.gambleManager = {engine::Ref<Game::GambleManager>(slot.manager),
                             engine::Ref<Game::GambleManager>(poker.manager)};
    manager.miniGameButtons = entries;
    out.manager = &manager;
    out.scrollView = &scrollView;

    // A press makes two calls on the menu's manager: one starts the game and the other, with
    // false, scales the list away. The back buttons make the second call with true.
    out.start = &AddButton(root, "StartButton", {0.0f, -480.0f}, "Start");
    out.start->onClick.addStored(&manager, "StartMiniGame");
    out.start->onClick.addStored(&manager, "SetScrollViewScale", false);
    // Back from a game: the list comes back.
    for (engine::Button* back : {slot.back, poker.back}) back->onClick.addStored(&manager, "SetScrollViewScale", true);

    // The shared button the world's mini-game places offer their game with.
    out.enterButton = &AddButton(root, "MiniGameButton", {750.0f, -480.0f}, "Play");
    out.enterButton->gameObject().setActive(false);
    Game::MinigameManager& list = root.addComponent<Game::MinigameManager>();
    // Again the slot machine is 0 and poker 1, the numbers a world place uses to name its game.
    // Inside the loop `manager` is the game's manager and hides the menu's.
    for (auto [manager, icon] :
         {std::pair{slot.manager, "SlotMachineIcon"}, std::pair{poker.manager, "VideoPokerIcon"}}) {
        // Both records share one button and its picture and differ only in the game and the icon,
        // so the button can offer one game at a time.
        Game::MiniGame game;
        game.miniGameButton = &out.enterButton->gameObject();
        game.gamble = manager;
        game.image = out.enterButton->gameObject().get<engine::Image>();
        game.sprite = Picture(icon);
        list.miniGames.push_back(game);
    }
    out.list = &list;
    root.setActive(true);
    return out;
}

// `miniGameIndex` is the position in the menu's mini-game list, 0 or 1 as built above; it is
// stored without a range check.
Game::EnterGambleButton& buildMiniGameTrigger(engine::Scene& scene, int miniGameIndex, engine::Vec3 at,
                                              engine::Vec3 size) {
    // Two places for the same game get the same object name, so tell them apart by the returned
    // reference.
    engine::GameObject& place = scene.createObject("MiniGamePlace" + std::to_string(miniGameIndex));
    place.transform().setPosition(at);
    // The local `box` hides the widget helper of that name within this function. As a trigger it
    // reports who enters without blocking the way.
    auto& box = place.addComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(true);
    auto& entry = place.addComponent<Game::EnterGambleButton>();
    entry.miniGameIndex = miniGameIndex;
    return entry;
}

}  // namespace content::minigames
