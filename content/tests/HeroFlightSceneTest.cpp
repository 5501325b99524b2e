// The hero's super flight in the game scene as it ships, played through its
// on-screen controls: the fly button, the look pad and the move stick.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "camera/manager/CameraManager.hpp"
#include "camera/modes/CameraMode.hpp"
#include "content/scenes/GameControls.hpp"
#include "content/tests/ProjectEngine.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"

namespace {

constexpr float kDelta = 1.0f / 60.0f;
constexpr int kLookFinger = 1;
constexpr int kStickFinger = 2;

class HeroFlightScene : public ::testing::Test {
protected:
    HeroFlightScene() {
        game = content::testing::projectEngine();
        game->scenes().load("Game");
        frames(60);
        const Game::PlayerManager* players = Game::PlayerManager::Instance();
        hero = players ? players->Player.get() : nullptr;
        if (!hero) throw std::runtime_error("no hero");
        driver = hero->gameObject().get<Game::Character::CharacterController::AnimationController>();
        if (!driver) throw std::runtime_error("no driver");
    }

    void frames(int n) { game->runFrames(n, kDelta); }
    void seconds(float s) { frames(static_cast<int>(s / kDelta + 0.5f)); }
    // A shown widget of the flight's controls.
    engine::GameObject& flightWidget(const char* name) {
        engine::GameObject* o = game->world().find("UI/" + std::string(content::kFlyControlsPath) + "/" + name);
        if (!o || !o->activeInHierarchy()) throw std::runtime_error(std::string("no flight widget ") + name);
        return *o;
    }
    void takeOff() {
        engine::GameObject* fly = game->world().find("UI/" + std::string(content::kGroundControlsPath) + "/FlyButton");
        ASSERT_NE(fly, nullptr);
        ASSERT_TRUE(engine::uitest::tap(*game, *fly, 0, kDelta));
        frames(10);
        ASSERT_TRUE(hero->IsFlying());
    }
    // A swipe over the look pad: up by `pixels` (down when negative) over a few frames.
    void swipeLook(float pixels) {
        const engine::Vec2 centre = engine::uitest::screenCenter(*game, flightWidget("LookPad"));
        game->device().touchBegin(kLookFinger, centre);
        frames(1);
        for (int i = 1; i <= 5; ++i) {
            game->device().touchMove(kLookFinger, centre + engine::Vec2{0.0f, pixels * static_cast<float>(i) / 5.0f});
            frames(1);
        }
        game->device().touchEnd(kLookFinger);
        frames(1);
    }
    void pushStick() {
        const engine::Vec2 centre = engine::uitest::screenCenter(*game, flightWidget("MoveStick"));
        game->device().touchBegin(kStickFinger, centre);
        frames(1);
        game->device().touchMove(kStickFinger, centre + engine::Vec2{0.0f, 100.0f});
        frames(1);
    }
    float height() const { return hero->transform().position().y; }
    // Snaps the camera behind the hero, as the reset input does.
    void cameraBehind() {
        Game::CameraManager* cameras = Game::CameraManager::Instance();
        ASSERT_NE(cameras, nullptr);
        ASSERT_NE(cameras->GetCurrentCameraMode(), nullptr);
        cameras->GetCurrentCameraMode()->Reset();
        frames(3);
    }

    std::unique_ptr<engine::Engine> game;
    Game::Player* hero = nullptr;
    Game::Character::CharacterController::AnimationController* driver = nullptr;
};

TEST_F(HeroFlightScene, AViewPitchedUpCarriesHimUpAndTheSettledViewHoldsTheHeightHeReached) {
    takeOff();
    swipeLook(300.0f);
    pushStick();
    seconds(1.0f);
    EXPECT_GT(height(), 2.5f) << "he flies along the camera's forward, which looks up";
    // Past the look pad's last touch the view returns behind him by itself.
    seconds(1.5f);
    const float settled = height();
    EXPECT_GT(settled, 3.0f);
    seconds(1.5f);
    // The return stops within a few degrees of level, so he may still climb a little.
    EXPECT_GT(height(), settled - 0.2f) << "the settled view is level: he does not sink back";
    EXPECT_LT(height(), settled + 1.5f);
    EXPECT_EQ(hero->Health.Current, hero->Health.Max);

    // Looking down takes him down, to skim the ground without diving into it.
    swipeLook(-300.0f);
    seconds(2.0f);
    EXPECT_LT(height(), settled - 2.0f);
}

TEST_F(HeroFlightScene, FlyingIntoABuildingsFaceAtAnAngleSlidesAlongIt) {
    takeOff();
    // Five metres up before the north face (z = -29.6) of the building south
    // of the spawn, heading south-east into it at 30 degrees off its normal.
    hero->rigidbody->setPosition({-21.0f, 5.0f, -27.0f});
    hero->rigidbody->setVelocity({});
    hero->transform().setEulerAngles({0.0f, 150.0f, 0.0f});
    hero->rigidbody->setRotation(hero->transform().rotation());
    frames(1);
    cameraBehind();
    pushStick();
    ASSERT_TRUE([&] {
        for (int i = 0; i < 120; ++i) {
            frames(1);
            if (driver->FlyNearWalls()) return true;
        }
        return false;
    }()) << "he reaches the face";
    const engine::Vec3 atTheFace = hero->transform().position();
    seconds(0.5f);  // the face ends 7 m further east
    const engine::Vec3 slid = hero->transform().position();
    EXPECT_GT(slid.x - atTheFace.x, 3.0f) << "he slides east along the face at flight speed";
    EXPECT_GT(slid.z, -29.6f) << "never into the building";
    EXPECT_GT(slid.y, 3.0f);
    EXPECT_EQ(hero->Health.Current, hero->Health.Max) << "a slide at flight speed does not hurt";
    EXPECT_TRUE(hero->IsFlying());
}

}  // namespace
