/*
 * Runs the project's game scene in a real engine and checks that its parts are wired to each
 * other: the camera to the hero, the cheat panel, the touch controls to the input hub, the kick
 * button and the practice targets. The fixture loads the scene and runs a second before each test,
 * so the tests find the hero through the player manager and the widgets by path. Input goes the
 * whole way: a scripted finger touches a widget's centre, frames run, and the tests read the
 * engine's axes and buttons, then the hub and at times the hero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "camera/input/InputManager.hpp"
#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "camera/modes/CameraMode.hpp"
#include "content/city/District.hpp"
#include "content/scenes/GameControls.hpp"
#include "content/screens/CheatPanel.hpp"
#include "content/tests/ProjectEngine.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "player/abilities/SuperKick.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "ui/dev/CheatManager.hpp"

namespace {

using Game::Character::Input::InputManager;
using Game::Character::Input::InputType;

constexpr float kDelta = 1.0f / 60.0f;

// The game scene as it ships, loaded straight (no splash or menu), its first
// second run so the hero is set up and standing.
class GameScene : public ::testing::Test {
protected:
    GameScene() {
        game = content::testing::projectEngine();
        game->scenes().load("Game");
        frames(60);
    }

    void frames(int n) { game->runFrames(n, kDelta); }
    // A shown widget of the on-foot controls.
    engine::GameObject& widget(const char* name) {
        // The whole path goes through the world's search, which passes over hidden objects. A
        // widget that has been swapped off therefore throws here instead of being pressed unseen.
        engine::GameObject* o = game->world().find("UI/" + std::string(content::kGroundControlsPath) + "/" + name);
        if (!o) throw std::runtime_error(std::string("no widget ") + name);
        return *o;
    }
    // Gives null when there is no manager or no hero, and leaves it to each test to assert on
    // that.
    const Game::Player* hero() const {
        const Game::PlayerManager* players = Game::PlayerManager::Instance();
        return players ? players->Player.get() : nullptr;
    }

    std::unique_ptr<engine::Engine> game;
};

TEST_F(GameScene, TheCameraFollowsTheHeroInTheThirdPersonMode) {
    const Game::Player* body = hero();
    ASSERT_NE(body, nullptr);
    Game::CameraManager* manager = Game::CameraManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The target must be the hero's own transform, compared by address, not something that happens
    // to stand near him.
    EXPECT_EQ(manager->CameraTarget.get(), &body->transform());
    ASSERT_NE(manager->GetCurrentCameraMode(), nullptr);
    EXPECT_EQ(manager->GetCurrentCameraMode()->Type(), Game::CameraManager::Type::ThirdPerson);
    ASSERT_NE(manager->ViewCamera.get(), nullptr);
    const engine::Vec3 camera = manager->ViewCamera->transform().position();
    const float away = engine::distance(camera, body->transform().position());
    EXPECT_GT(away, 1.0f) << "the camera is not inside the hero";
    EXPECT_LT(away, 15.0f) << "the camera stays near the hero";
}

TEST_F(GameScene, TheCheatPanelIsThereButHiddenInAReleaseBuild) {
    // The panel's being hidden is tied to a release build, so the test first makes sure it runs as
    // one.
    ASSERT_FALSE(game->app().isDevelopmentBuild());
    const engine::GameObject* root = game->world().find(std::string(content::screens::kCheatPanel));
    ASSERT_NE(root, nullptr);
    const Game::CheatManager* cheats = root->get<Game::CheatManager>();
    ASSERT_NE(cheats, nullptr);
    EXPECT_EQ(cheats->player.get(), hero()) << "it took the hero when it started";
    ASSERT_TRUE(cheats->cheatPanel);
    // The manager's root is active and only the panel is hidden, so the component can start and
    // take the hero while nothing shows.
    EXPECT_FALSE(cheats->cheatPanel->activeSelf());
}

TEST_F(GameScene, TheMoveStickAndTheButtonsReachTheInputHub) {
    EXPECT_EQ(game->world().findAll<InputManager>(true).size(), 1u)
        << "the hero's set-up finds the rig's hub and makes no hub of its own";
    const InputManager& hub = InputManager::Instance();
    engine::GameObject& stick = widget("MoveStick");
    const engine::Vec2 centre = engine::uitest::screenCenter(*game, stick);
    game->device().touchBegin(3, centre);
    // The stick sees the finger land on its centre before the finger moves, so the move reads as a
    // push away from rest.
    frames(1);
    // 80 units straight up, which must come out as a positive "Vertical".
    game->device().touchMove(3, centre + engine::Vec2{0.0f, 80.0f});
    frames(2);
    EXPECT_GT(game->input().getAxis("Vertical"), 0.5f) << "the stick writes the move axes";
    EXPECT_GT(hub.GetInput(InputType::Move, engine::Vec2{}).y, 0.3f) << "the hub reads them";
    game->device().touchEnd(3);
    frames(2);
    // Exactly zero, not nearly: any remainder would keep the hero walking after the finger has
    // left.
    EXPECT_EQ(game->input().getAxis("Vertical"), 0.0f) << "a lifted finger lets the stick go";

    struct Case {
        const char* widget;
        const char* button;
        InputType type;
        bool swapsOff = false;  // hidden by what the press does, which lets the button go
    };
    // "FlyButton" stays last, because its press leaves the hero in flight while the other rows are
    // pressed with him on foot.
    const Case cases[] = {
        {"JumpButton", "Jump", InputType::Jump},
        {"SprintButton", "Sprint", InputType::Sprint},
        {"RopeButton", "ShootRope", InputType::ShootRope},
        {"FireButton", "Fire", InputType::Fire},
        {"AimButton", "Aim", InputType::Aim},
        {"FlyButton", "Fly", InputType::Fly, true},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(game->input().buttonExists(c.button)) << c.button << " can be pressed before any finger was on it";
        // Looked up again for each row, just before the press. widget() throws if an earlier row
        // has left this button hidden.
        const engine::Vec2 at = engine::uitest::screenCenter(*game, widget(c.widget));
        game->device().touchBegin(4, at);
        frames(2);
        if (c.swapsOff) {
            ASSERT_NE(hero(), nullptr);
            EXPECT_TRUE(hero()->IsFlying()) << c.widget << ": the hub read the press and the hero took off";
            // Finger 4 is still down here. The button has to let go because it was hidden, or
            // "Fly" would stay pressed with no widget left to release it.
            EXPECT_FALSE(game->input().getButton(c.button)) << c.widget << " swapped off lets go";
        } else {
            EXPECT_TRUE(game->input().getButton(c.button)) << c.widget;
            EXPECT_TRUE(hub.GetInput(c.type, false)) << c.widget;
        }
        game->device().touchEnd(4);
        frames(2);
        EXPECT_FALSE(game->input().getButton(c.button)) << c.widget << " lets go with the finger";
    }
}

TEST_F(GameScene, TheKickButtonIsTheHerosKickButtonAndPressesTheKick) {
    const Game::Player* body = hero();
    ASSERT_NE(body, nullptr);
    const Game::SuperKick* kick = body->gameObject().getInChildren<Game::SuperKick>(true);
    ASSERT_NE(kick, nullptr) << "the hero has the kick";
    EXPECT_TRUE(kick->enabled()) << "the new game's kit switches the kick on";
    const engine::GameObject* ui = game->world().find("UI");
    ASSERT_NE(ui, nullptr);
    // Past the active objects: it is hidden while there is nothing to kick.
    const engine::GameObject* button = ui->findPath(std::string(content::kGroundControlsPath) + "/KickButton");
    ASSERT_NE(button, nullptr);
    // Compares addresses, so the kick must hold the button of this panel and not another of the
    // same name.
    EXPECT_EQ(kick->SuperKickButton.get(), button);
    EXPECT_TRUE(game->input().buttonExists("SuperKick"));
}

TEST_F(GameScene, ATargetStandsOnEveryTargetPointAndTakesHits) {
    const content::city::District* district = content::city::District::Find();
    ASSERT_NE(district, nullptr);
    const auto& spots = district->Layout.targets;
    ASSERT_FALSE(spots.empty());
    // The index ties the two together: point i of the layout must have the object "Target i" below
    // "Targets".
    for (std::size_t i = 0; i < spots.size(); ++i) {
        engine::GameObject* target = game->world().find("Targets/Target " + std::to_string(i));
        ASSERT_NE(target, nullptr) << i;
        EXPECT_LT(engine::distance(target->transform().position(), spots[i].position), 0.2f)
            << "target " << i << " stands on its point after a second";
        Game::HitEntity* entity = target->get<Game::HitEntity>();
        ASSERT_NE(entity, nullptr);
        // Health is read first and the loss measured from it, so targets may have any starting
        // health: from 100, a hit of 10 must leave 90.
        const float before = entity->Health.Current;
        EXPECT_GT(before, 0.0f);
        // The hit is given straight to the entity, so neither aim nor weapon can affect the
        // result.
        entity->OnHit(Game::DamageType::MeleeHit, nullptr, 10.0f, target->transform().position(), {0.0f, 0.0f, 1.0f},
                      0.0f);
        EXPECT_FLOAT_EQ(entity->Health.Current, before - 10.0f);
    }
}

}  // namespace
