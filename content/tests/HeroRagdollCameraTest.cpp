// What the game camera does while the hero lies as a ragdoll: whatever swaps
// his body for the ragdoll, the camera follows the ragdoll's hips; a ragdoll
// that will get up gets the "Ragdoll" look, a corpse the dead camera.
#include <gtest/gtest.h>

#include <functional>

#include "camera/config/Config.hpp"
#include "camera/manager/CameraManager.hpp"
#include "camera/modes/CameraMode.hpp"
#include "content/scenes/GameCameraRig.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"

using engine::Vec3;
using Game::CameraManager;

namespace {

class HeroRagdollCamera : public herotest::HeroTest {
protected:
    void SetUp() override {
        // The rig before the hero, as the game scene builds them.
        cameras = &content::buildGameCameraRig(*scene, Vec3::zero(), engine::Quat::identity());
        spawn();
        cameras->SetCameraTarget(&player->transform());
        run(0.1f);
    }
    CameraManager::Type modeType() const {
        const Game::CameraMode* mode = cameras->GetCurrentCameraMode();
        return mode ? mode->Type() : CameraManager::Type::None;
    }
    std::string configMode() const {
        const Game::CameraMode* mode = cameras->GetCurrentCameraMode();
        const Game::Config* config = mode ? mode->Configuration() : nullptr;
        return config ? config->GetCurrentMode() : "";
    }

    CameraManager* cameras = nullptr;
};

TEST_F(HeroRagdollCamera, EverySwapForARagdollThatGetsUpPutsTheCameraOnItsHips) {
    engine::GameObject& puller = object("Puller");
    puller.transform().setPosition({0, 1, 10});
    engine::Rigidbody& source = puller.addComponent<engine::Rigidbody>();
    struct Row {
        const char* what;
        std::function<void()> knockDown;
    };
    const Row rows[] = {
        {"a hard landing",
         [&] {
             driver->OnFallImpactCallback({0, -16, 0});
         }},
        {"the rope's pull",
         [&] {
             engine::RaycastHit hit;
             hit.point = player->transform().position() + Vec3::up();
             player->Drag(hit, source);
         }},
        {"a knock-down by speed or an explosion", [&] { player->ReplaceOnRagdoll(true, false); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        player->Resurrect(true);
        ASSERT_EQ(cameras->CameraTarget.get(), &player->transform());
        ASSERT_EQ(configMode(), "Default");
        r.knockDown();
        ASSERT_TRUE(player->currentRagdoll.alive());
        ASSERT_NE(player->GetRagdollHips(), nullptr);
        EXPECT_EQ(cameras->CameraTarget.get(), player->GetRagdollHips());
        EXPECT_EQ(modeType(), CameraManager::Type::ThirdPerson);
        EXPECT_EQ(configMode(), "Ragdoll");
    }
}

TEST_F(HeroRagdollCamera, ADeathPutsTheDeadCameraOnTheCorpse) {
    player->DestroyTime = 0.0f;
    player->OnHit(Game::DamageType::Bullet, nullptr, 1000.0f, player->transform().position(), Vec3::forward(), 0.0f);
    ASSERT_TRUE(player->Dead);
    ASSERT_TRUE(player->currentRagdoll.alive());
    EXPECT_EQ(cameras->CameraTarget.get(), player->GetRagdollHips());
    EXPECT_EQ(modeType(), CameraManager::Type::Dead);
    EXPECT_FALSE(cameras->FastTranslation) << "the dead camera blends in at the normal pace";

    // The resurrection gives the camera back to the standing body.
    player->Resurrect(true);
    EXPECT_EQ(cameras->CameraTarget.get(), &player->transform());
    EXPECT_EQ(modeType(), CameraManager::Type::ThirdPerson);
}

}  // namespace
