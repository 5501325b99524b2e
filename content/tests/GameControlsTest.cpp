// The game scene's control panels as it ships: the controls panel manager
// finds the character panel when the game starts, and the hero's take-off and
// landing switch between its on-foot and flight sub-panels, each with working
// widgets of its own.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "camera/controls/Joystick.hpp"
#include "camera/controls/TouchPad.hpp"
#include "camera/panels/ControlsPanelManager.hpp"
#include "camera/panels/SubPanelsController.hpp"
#include "content/scenes/GameControls.hpp"
#include "content/tests/ProjectEngine.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/PanelAnimator.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"

namespace {

using Game::ControlsType;

constexpr float kDelta = 1.0f / 60.0f;

// The widgets the demo touches by name, and the sub-panels that carry them.
struct Placement {
    const char* name;
    bool onFoot;
    bool inFlight;
};
// Jump, rope and kick exist on foot only; the other six are on both sub-panels, so their names
// occur twice in the tree and only the active one may count.
constexpr Placement kWidgets[] = {
    {"MoveStick", true, true},    {"LookPad", true, true},    {"JumpButton", true, false},
    {"SprintButton", true, true}, {"FlyButton", true, true},  {"RopeButton", true, false},
    {"KickButton", true, false},  {"FireButton", true, true}, {"AimButton", true, true},
};

// The game scene loaded straight, its first second run, with every log
// entry from the engine's start kept.
class GameControls : public ::testing::Test {
protected:
    // A throw here ends the test as a failure before its body can use a null pointer. 60 frames of
    // kDelta make up the first second. driver may stay null, so the flight test checks it itself.
    GameControls() {
        game = content::testing::projectEngine();
        game->scenes().load("Game");
        frames(60);
        ui = game->world().find("UI");
        if (!ui) throw std::runtime_error("no interface root");
        ground = ui->findPath(content::kGroundControlsPath);
        flight = ui->findPath(content::kFlyControlsPath);
        if (!ground || !flight) throw std::runtime_error("no character sub-panels");
        const Game::PlayerManager* players = Game::PlayerManager::Instance();
        hero = players ? players->Player.get() : nullptr;
        if (!hero) throw std::runtime_error("no hero");
        driver = hero->gameObject().get<Game::Character::CharacterController::AnimationController>();
    }

    void frames(int n) { game->runFrames(n, kDelta); }
    // Throws instead of returning null, so callers can use the reference directly and the failure
    // names the missing widget.
    static engine::GameObject& child(const engine::GameObject& panel, const char* name) {
        engine::GameObject* o = panel.findChild(name);
        if (!o) throw std::runtime_error(std::string(panel.name()) + " has no " + name);
        return *o;
    }
    void tap(engine::GameObject& button) {
        // Checked first, since a widget lying on top would take the touch and the test would only
        // fail later, with a less clear cause.
        EXPECT_TRUE(engine::uitest::hits(*game, button, engine::uitest::screenCenter(*game, button)))
            << button.name() << " takes its own touch";
        // The finger stays down for 3 frames and the release gets one of its own, so a frame sees
        // each of them. Finger 7 is distinct from the stick's finger 3.
        game->device().touchBegin(7, engine::uitest::screenCenter(*game, button));
        frames(3);
        game->device().touchEnd(7);
        frames(1);
    }
    // The errors and exceptions logged so far, one a line.
    std::string problems() const {
        std::ostringstream out;
        // Returning the text rather than a count makes a failed comparison with an empty string
        // print the messages themselves.
        for (const engine::LogEntry& e : log.entries())
            if (e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Exception) out << e.text << '\n';
        return out.str();
    }
    Game::SubPanelsController* characterPanel() const {
        // Null covers both a missing object and one without the controller.
        engine::GameObject* o = ui->findPath(content::kCharacterPanelPath);
        return o ? o->get<Game::SubPanelsController>() : nullptr;
    }

    // `shown` holds the widgets of its kind, and every active widget of each
    // demo name lies on it: the demo's touches find their widget by name.
    void expectShownPanelHolds(const engine::GameObject& shown, bool inFlight) {
        EXPECT_TRUE(shown.activeInHierarchy());
        // The check goes both ways: in flight, finding a JumpButton on the panel fails just as a
        // missing MoveStick does.
        for (const Placement& w : kWidgets) {
            const bool carried = inFlight ? w.inFlight : w.onFoot;
            EXPECT_EQ(shown.findChild(w.name) != nullptr, carried) << w.name;
            // The whole interface is searched, so an active widget of the same name under another
            // parent fails; inactive ones are skipped, as the hidden sub-panel has its own copies.
            ui->forEachInTree([&](engine::GameObject& o) {
                if (o.name() == w.name && o.activeInHierarchy()) {
                    EXPECT_EQ(o.parent(), &shown) << w.name;
                }
            });
        }
    }
    // Drags the move stick of `panel` up and reads the move axis.
    float pushStick(engine::GameObject& panel) {
        engine::GameObject& stick = child(panel, "MoveStick");
        const engine::Vec2 centre = engine::uitest::screenCenter(*game, stick);
        game->device().touchBegin(3, centre);
        frames(1);
        game->device().touchMove(3, centre + engine::Vec2{0.0f, 80.0f});
        frames(2);
        // The axis has to be read while the finger is down; the frames after the release let the
        // stick settle before the next drag.
        const float vertical = game->input().getAxis("Vertical");
        game->device().touchEnd(3);
        frames(2);
        return vertical;
    }
    bool widgetsOn(engine::GameObject& panel) {
        // True only when both the stick and the pad are enabled; the panel must carry both.
        return child(panel, "MoveStick").get<Game::Joystick>()->enabled() &&
               child(panel, "LookPad").get<Game::TouchPad>()->enabled();
    }

    engine::LogCapture log;  // before the engine, so its whole life is kept
    std::unique_ptr<engine::Engine> game;
    // These pointers refer to objects of the loaded scene and hold only while it stays loaded.
    engine::GameObject* ui = nullptr;
    engine::GameObject* ground = nullptr;
    engine::GameObject* flight = nullptr;
    Game::Player* hero = nullptr;
    Game::Character::CharacterController::AnimationController* driver = nullptr;
};

TEST_F(GameControls, EnteringTheGameOpensTheOnFootControlsWithoutAnError) {
    EXPECT_EQ(problems(), "");
    Game::ControlsPanelManager* manager = Game::ControlsPanelManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager, ui->findPath(content::kGameControlsPath)->get<Game::ControlsPanelManager>());
    // The object at the manager's fixed scene path must be the same one that Instance returns.
    EXPECT_EQ(&manager->gameObject(), game->world().find(Game::ControlsPanelManager::ScenePath));
    Game::SubPanelsController* character = characterPanel();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(manager->ActivePanel(), character);
    EXPECT_EQ(manager->RegisteredPanel(ControlsType::Character), character);
    EXPECT_EQ(manager->RegisteredPanelCount(), 1) << "the sub-panels are never registered";
    EXPECT_TRUE(character->GetPanelAnimator()->isOpen()) << "opened by the switcher";
    EXPECT_EQ(character->currentPanelIndex, 0);
    EXPECT_FALSE(flight->activeSelf());
    expectShownPanelHolds(*ground, false);
    // The upward drag has to give more than half of the axis, which shows that the visible stick
    // really drives it.
    EXPECT_GT(pushStick(*ground), 0.5f);
}

TEST_F(GameControls, TakingOffShowsTheFlightControlsAndLandingBringsBackTheOnFootOnes) {
    ASSERT_NE(driver, nullptr);
    tap(child(*ground, "FlyButton"));
    frames(10);
    ASSERT_TRUE(driver->IsSuperFlying) << "the on-foot fly button starts the flight";
    Game::SubPanelsController* character = characterPanel();
    ASSERT_NE(character, nullptr);
    // Index 0 is the on-foot sub-panel and 1 the flight one; the character panel itself stays the
    // active panel, as only its sub-panels change.
    EXPECT_EQ(character->currentPanelIndex, 1);
    EXPECT_EQ(Game::ControlsPanelManager::Instance()->ActivePanel(), character);
    EXPECT_FALSE(ground->activeSelf());
    EXPECT_FALSE(widgetsOn(*ground)) << "the hidden sub-panel's stick and pad are off";
    EXPECT_TRUE(widgetsOn(*flight));
    expectShownPanelHolds(*flight, true);
    EXPECT_GT(pushStick(*flight), 0.5f) << "the flight stick holds the move axes";

    // 70 frames are about 1.17 seconds, enough for that second to pass before the next tap.
    frames(70);  // the fly buttons come back a second after the take-off
    // The tap goes to the flight panel's own button, since the on-foot one is hidden by now.
    tap(child(*flight, "FlyButton"));
    frames(10);
    EXPECT_FALSE(driver->IsSuperFlying) << "the flight's fly button lands him";
    EXPECT_FALSE(hero->IsFlying());
    EXPECT_EQ(character->currentPanelIndex, 0);
    EXPECT_FALSE(flight->activeSelf());
    EXPECT_FALSE(widgetsOn(*flight));
    EXPECT_TRUE(widgetsOn(*ground));
    expectShownPanelHolds(*ground, false);
    EXPECT_GT(pushStick(*ground), 0.5f) << "the on-foot stick has the move axes back";
    // The log is read again at the end so that errors raised by either switch are caught too.
    EXPECT_EQ(problems(), "");
}

}  // namespace
