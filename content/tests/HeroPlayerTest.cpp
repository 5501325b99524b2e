// The hero's player component from his template: landings, the superhero
// landing, the look vector, the jump's stamina, his enable and disable
// events, the flight ceiling and the small operations.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "content/tests/HeroFixture.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/app/GameManager.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/abilities/SuperLandingAbility.hpp"
#include "player/body/PlayerInitializer.hpp"
#include "player/sensors/SurfaceSensor.hpp"

using engine::LogLevel;
using engine::Vec3;
using engine::testkit::nearVec;
using Game::DamageType;

namespace {

constexpr const char* kBlastTemplate = "HeroPlayerTest.LandingBlast";
const bool blastRegistered = engine::Templates::add(kBlastTemplate, [](engine::GameObject&) {});

class HeroPlayer : public herotest::HeroTest {
protected:
    void land(Vec3 velocity) { driver->OnFallImpactCallback(velocity); }
    void standUp() {
        player->ClearCurrentRagdoll();
        body->setActive(true);
        player->HitEntity::Initialization(true, false);
    }
    bool lying() const { return player->currentRagdoll.alive() && !body->activeSelf(); }
};

TEST_F(HeroPlayer, AHardLandingHurtsBySpeedAndMassAndKnocksTheHeroDown) {
    // The top health level (250), so that the largest landing leaves him alive.
    Game::BaseProfile::StoreValue(static_cast<std::int32_t>(5), "Health");
    spawn();
    struct Row {
        const char* what;
        float verticalSpeed, mass;
        bool inWater, immune;
        float damage;
        bool knockedDown;
    };
    const Row rows[] = {
        {"20 m/s down", -20, 80, false, false, 100.0f / 75.0f * 80.0f, true},
        {"exactly 10 m/s", -10, 80, false, false, 0, false},
        {"15 m/s up counts by its size", 15, 80, false, false, 25.0f * 80.0f / 75.0f, true},
        {"14 m/s with half the mass", -14, 40, false, false, 16.0f * 40.0f / 75.0f, true},
        {"20 m/s into water", -20, 80, true, false, 0, false},
        {"20 m/s, collision-immune: hurt, standing", -20, 80, false, true, 100.0f / 75.0f * 80.0f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        standUp();
        player->rigidbody->setMass(r.mass);
        player->IsInWater = r.inWater;
        if (r.immune) player->SetRDCollInvul(true);
        land({3.0f, r.verticalSpeed, -2.0f});
        EXPECT_NEAR(player->Health.Current, 250.0f - r.damage, 1e-3f);
        if (r.damage > 0.0f) {
            EXPECT_EQ(player->LastDamageType, DamageType::Collision);
            EXPECT_TRUE(nearVec(player->LastHitVector, Vec3::up(), 1e-6f));
        }
        EXPECT_EQ(lying(), r.knockedDown);
        if (r.immune) player->SetRDCollInvul(false);
        player->IsInWater = false;
    }
}

TEST_F(HeroPlayer, ASuperheroLandingMakesItsExplosionAfterTheFirstTwoSecondsAndNeverHurts) {
    ASSERT_TRUE(blastRegistered);
    spawn({4.0f, 0.0f, -1.0f});
    engine::GameObject* blast = world().templateObject(kBlastTemplate);
    player->LandingExplosionPrefab = engine::Ref<engine::GameObject>(blast);
    player->UseSuperLandingExplosion = true;
    Game::SuperLandingAbility::SetEnabled(true, driver);
    player->UpdateOnFallImpact();
    EXPECT_TRUE(Game::SuperLandingAbility::IsEnabled());
    EXPECT_TRUE(body->get<engine::Animator>()->getBool("UseSuperheroLandings"));
    auto& pools = Game::GlobalComponent::PoolManager::Instance();
    auto blastsInUse = [&] {
        const auto* config = pools.GetConfig(*blast);
        return config ? config->ItemsInUse() : 0;
    };

    frame();
    land({0, -30, 0});
    EXPECT_EQ(blastsInUse(), 0) << "within 2 s of the level's start";

    run(2.1f);
    land({8, -3, 0});
    EXPECT_EQ(blastsInUse(), 0) << "by default only the vertical speed counts: 3 < 5";
    player->IsInWater = true;
    land({0, -30, 0});
    EXPECT_EQ(blastsInUse(), 0) << "no explosion in water";
    player->IsInWater = false;
    land({0, -6, 0});
    ASSERT_EQ(blastsInUse(), 1);
    EXPECT_FLOAT_EQ(player->Health.Current, 100.0f) << "a superhero landing never hurts";
    EXPECT_FALSE(lying());
    std::array<engine::Transform*, 1> taken{};
    ASSERT_EQ(pools.GetItemInUse<engine::Transform>(taken), 1);
    const engine::GameObject* made = &taken[0]->gameObject();
    const float ground = driver->SurfaceSensor->CurrGroundSurfaceHeight();
    EXPECT_TRUE(nearVec(made->transform().position(), {4.0f, ground + 0.03f, -1.0f}, 1e-4f));

    // Without the explosion switch, a landing shows nothing.
    player->UseSuperLandingExplosion = false;
    land({0, -30, 0});
    EXPECT_EQ(blastsInUse(), 1);

    // The ability switched off: landings hurt again.
    Game::SuperLandingAbility::SetEnabled(false, driver);
    player->UpdateOnFallImpact();
    EXPECT_FALSE(body->get<engine::Animator>()->getBool("UseSuperheroLandings"));
    land({0, -12, 0});
    EXPECT_NEAR(player->Health.Current, 100.0f - 4.0f * 80.0f / 75.0f, 1e-3f);
}

TEST_F(HeroPlayer, TheLookVectorFollowsACameraInFrontAndMirrorsOneBehind) {
    spawn();
    EXPECT_TRUE(nearVec(player->LookVector(), {0, 0, 1}, 1e-6f)) << "no camera: the body's forward";
    engine::GameObject& camera = object("Camera");
    player->cam = engine::Ref<engine::Transform>(&camera.transform());
    struct Row {
        Vec3 cameraForward, look;
    };
    const Row rows[] = {
        {{0, 0, 1}, {0, 0, 1}},
        {{1, 0, 0}, {1, 0, 0}},
        {{0, 0, -1}, {0, 0, 1}},
        {{0.6f, 0, -0.8f}, {0.6f, 0, 0.8f}},
        {{0, -0.6f, -0.8f}, {0, -0.6f, 0.8f}},
    };
    for (const Row& r : rows) {
        camera.transform().setForward(r.cameraForward);
        EXPECT_TRUE(nearVec(player->LookVector(), r.look, 1e-5f));
    }
}

TEST_F(HeroPlayer, EveryJumpCostsItsStaminaOnceWhateverTheNumberOfSetUps) {
    spawn();
    player->StaminaRefillDelay = 0.0f;
    driver->JumpEvent.raise();
    EXPECT_FLOAT_EQ(player->stats.stamina.Current, 95.0f);
    EXPECT_FLOAT_EQ(player->StaminaRefillDelay, 1.5f);
    body->get<Game::PlayerInitializer>()->Initialaize();
    body->get<Game::PlayerInitializer>()->Initialaize();
    ASSERT_FLOAT_EQ(player->stats.stamina.Current, 100.0f);
    driver->JumpEvent.raise();
    EXPECT_FLOAT_EQ(player->stats.stamina.Current, 95.0f);
}

TEST_F(HeroPlayer, DisablingAndEnablingTheBodyAreAnnouncedAndStandTheCapsuleUp) {
    spawn();
    int enabled = 0, disabled = 0;
    player->PlayerEnableEvent.add([&] { ++enabled; });
    player->PlayerDisableEvent.add([&] { ++disabled; });
    driver->SetCapsuleToHorizontal();
    engine::CapsuleCollider& capsule = *body->get<engine::CapsuleCollider>();
    ASSERT_EQ(capsule.direction(), 2);
    EXPECT_TRUE(nearVec(capsule.center(), {0, 0.55f, 0}, 1e-6f));

    body->setActive(false);
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(enabled, 0);
    body->setActive(true);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(capsule.direction(), 1);
    EXPECT_TRUE(nearVec(capsule.center(), {0, 1, 0}, 1e-6f));
}

TEST_F(HeroPlayer, OnlyAFlyingHeroAboveTheCeilingIsTooHigh) {
    spawn();
    struct Row {
        bool flying;
        float height;
        bool tooHigh;
    };
    const Row rows[] = {{true, 150, true}, {true, 100, false}, {true, 50, false}, {false, 150, false}};
    for (const Row& r : rows) {
        player->defMoveState = r.flying ? Game::Player::MoveState::Fly : Game::Player::MoveState::Default;
        body->transform().setPosition({0, r.height, 0});
        EXPECT_EQ(player->IsFlying(), r.flying);
        EXPECT_EQ(player->ToHighToFly(), r.tooHigh) << r.height;
    }
}

TEST_F(HeroPlayer, ALostWeaponOnlyWritesItsDebugLineWhenBothSwitchesAreOn) {
    spawn();
    const std::string line = "Need implement this function in weapon controlle";
    struct Row {
        bool own, global, written;
    };
    const Row rows[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const Row& r : rows) {
        log.clear();
        player->DebugLog = r.own;
        Game::Managers::GameManager::ShowDebugs = r.global;
        player->LostCurrentWeapon();
        EXPECT_EQ(log.has(LogLevel::Info, line), r.written);
    }
    Game::Managers::GameManager::ShowDebugs = false;
}

TEST_F(HeroPlayer, TheModelIsBakedOnAnotherPoseByBoneName) {
    spawn();
    engine::GameObject& pose = object("Pose");
    engine::GameObject& armature = pose.createChild("Armature");
    engine::GameObject& hips = armature.createChild("mixamorig:Hips");
    hips.transform().setPosition({1, 2, 3});
    player->BakeRootModelOnPose(pose);
    ASSERT_NE(player->GetHips(), nullptr);
    EXPECT_TRUE(nearVec(player->GetHips()->position(), {1, 2, 3}, 1e-5f));
}

}  // namespace
