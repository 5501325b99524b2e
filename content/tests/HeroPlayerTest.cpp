// The hero's player component from his template: landings, the superhero
// landing, the look vector, the jump's stamina, his enable and disable
// events, the flight ceiling and the small operations.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "camera/effects/EffectManager.hpp"
#include "camera/effects/Fall.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/app/GameManager.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/abilities/SuperLandingAbility.hpp"
#include "player/body/PlayerInitializer.hpp"
#include "player/sensors/SurfaceSensor.hpp"
#include "weapons/explosions/Explosion.hpp"

using engine::LogLevel;
using engine::Vec3;
using engine::testkit::nearVec;
using Game::DamageType;

namespace {

// Drives the hero's player component directly and checks what each call leaves behind in his
// health, stamina, collider, camera effects and log. Landings are made by calling the driver's
// fall callback with a chosen velocity instead of dropping the body, so speed, mass and water are
// exact inputs. Each test spawns its own hero, but the rows of a table share him, so a row has to
// undo what the one before did. Stored upgrade levels have to be written before the spawn that
// reads them. The blast template is registered during static initialisation and later looked up by
// this name.
constexpr const char* kBlastTemplate = "HeroPlayerTest.LandingBlast";
// A blast of 100 within 10 m.
const bool blastRegistered = engine::Templates::add(kBlastTemplate, [](engine::GameObject& o) {
    Game::Explosion& blast = o.addComponent<Game::Explosion>();
    blast.MaxDamage = 100.0f;
    blast.ExplosionRange = 10.0f;
});

class HeroPlayer : public herotest::HeroTest {
protected:
    // The callback runs synchronously with no physics step in between, so a test can check health,
    // ragdoll and effects on the next line.
    void land(Vec3 velocity) { driver->OnFallImpactCallback(velocity); }
    // Undoes a knock-down between rows: the ragdoll goes first, then the body is switched on
    // again, then health returns to its maximum. The qualified call runs HitEntity's own version,
    // even where Player overrides it.
    void standUp() {
        player->ClearCurrentRagdoll();
        body->setActive(true);
        player->HitEntity::Initialization(true, false);
    }
    // Both halves must hold. A ragdoll beside a body that is still active does not count as lying.
    bool lying() const { return player->currentRagdoll.alive() && !body->activeSelf(); }
};

// Expected damage is (|v| - 10)² × mass / 75, with v the vertical speed in m/s, and nothing at
// exactly 10. So 20 m/s at mass 80 costs 10² × 80 / 75 ≈ 106.7, and 14 m/s at mass 40 costs 4² ×
// 40 / 75 ≈ 8.5.
TEST_F(HeroPlayer, AHardLandingHurtsBySpeedAndMassAndKnocksTheHeroDown) {
    // The top health level (250), so that the largest landing leaves him alive.
    Game::BaseProfile::StoreValue(static_cast<std::int32_t>(5), "Health");
    // Must come after the stored level. With the 100 health of level 0, the 106.7 of the first row
    // would kill him and the later rows would test a corpse.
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
        // Immunity stops the ragdoll but not the damage: this row loses the same 106.7 as the
        // first and stays on his feet.
        if (r.immune) player->SetRDCollInvul(true);
        // The sideways 3 and -2 must not count. The full length of (3, -20, -2) is about 20.3 m/s,
        // which would cost about 113.7 instead of 106.7.
        land({3.0f, r.verticalSpeed, -2.0f});
        EXPECT_NEAR(player->Health.Current, 250.0f - r.damage, 1e-3f);
        // Rows without damage skip these checks, since the fields may still hold the values of an
        // earlier hit.
        if (r.damage > 0.0f) {
            EXPECT_EQ(player->LastDamageType, DamageType::Collision);
            EXPECT_TRUE(nearVec(player->LastHitVector, Vec3::up(), 1e-6f));
        }
        EXPECT_EQ(lying(), r.knockedDown);
        if (r.immune) player->SetRDCollInvul(false);
        player->IsInWater = false;
    }
}

TEST_F(HeroPlayer, ASuperheroLandingBlastsAroundHimAfterTheFirstTwoSecondsAndNeverHurtsHim) {
    ASSERT_TRUE(blastRegistered);
    spawn({4.0f, 0.0f, -1.0f});
    object("Effects").addComponent<Game::EffectManager>();
    engine::GameObject* blast = world().templateObject(kBlastTemplate);
    player->LandingExplosionPrefab = engine::Ref<engine::GameObject>(blast);
    player->UseSuperLandingExplosion = true;
    Game::SuperLandingAbility::SetEnabled(true, driver);
    // Follows each change of the ability in this test, before the next landing; the animator's
    // flag is checked after it in both directions.
    player->UpdateOnFallImpact();
    EXPECT_TRUE(Game::SuperLandingAbility::IsEnabled());
    EXPECT_TRUE(body->get<engine::Animator>()->getBool("UseSuperheroLandings"));
    // A bystander 3 m away, who takes what each blast deals.
    engine::GameObject& near = object("Bystander");
    // The 1 m box centred at x = 7 has its near face at x = 6.5, and the hero stands at x = 4. The
    // blast falls off linearly with distance: 100 × (1 - 2.5 / 10) = 75.
    near.transform().setPosition({7.0f, 0.5f, -1.0f});
    near.addComponent<engine::BoxCollider>().setSize({1, 1, 1});
    Game::HitEntity& bystander = near.addComponent<Game::HitEntity>();
    bystander.Health.Setup(1000.0f, 1000.0f);
    // A running total over the whole test, as the bystander is never healed. Later checks
    // therefore compare with an earlier reading, not with zero.
    auto dealt = [&] { return 1000.0f - bystander.Health.Current; };
    auto dip = [] { return Game::EffectManager::Find<Game::Fall>(); };

    frame();
    land({0, -30, 0});
    EXPECT_FLOAT_EQ(dealt(), 0.0f) << "within 2 s of the level's start";
    EXPECT_EQ(dip(), nullptr);

    run(2.1f);
    // The full speed here is about 8.5 m/s, above the threshold of 5, so a blast would show that
    // the horizontal part had been counted.
    land({8, -3, 0});
    EXPECT_FLOAT_EQ(dealt(), 0.0f) << "by default only the vertical speed counts: 3 < 5";
    player->IsInWater = true;
    land({0, -30, 0});
    EXPECT_FLOAT_EQ(dealt(), 0.0f) << "no explosion in water";
    EXPECT_EQ(dip(), nullptr) << "nor the camera's dip";
    player->IsInWater = false;

    land({0, -6, 0});
    // The blast at his feet is 2.5 m from the box's near face: 75 of 100,
    // credited to the hero.
    EXPECT_NEAR(dealt(), 75.0f, 0.5f);
    EXPECT_EQ(bystander.LastHitOwner.get(), player);
    EXPECT_EQ(bystander.LastDamageType, DamageType::Explosion);
    // This also covers the 30 m/s landing at the start: by the ordinary formula it would have cost
    // 20² × 80 / 75 ≈ 427, far more than his 100.
    EXPECT_FLOAT_EQ(player->Health.Current, 100.0f) << "a superhero landing never hurts, his own blast neither";
    EXPECT_FALSE(lying());
    ASSERT_NE(dip(), nullptr);
    EXPECT_TRUE(dip()->Playing());
    EXPECT_FLOAT_EQ(dip()->ImpactVelocity, 6.0f) << "the weighted landing speed";
    // The blast is spent at once: back in its pool.
    auto& pools = Game::GlobalComponent::PoolManager::Instance();
    const auto* blasts = pools.GetConfig(*blast);
    ASSERT_NE(blasts, nullptr);
    EXPECT_EQ(blasts->ItemsInUse(), 0);

    // Without the explosion switch, a landing only dips the camera.
    player->UseSuperLandingExplosion = false;
    const float before = dealt();
    land({0, -30, 0});
    EXPECT_FLOAT_EQ(dealt(), before);
    EXPECT_FLOAT_EQ(dip()->ImpactVelocity, 30.0f);

    // The ability switched off: landings hurt again.
    Game::SuperLandingAbility::SetEnabled(false, driver);
    player->UpdateOnFallImpact();
    EXPECT_FALSE(body->get<engine::Animator>()->getBool("UseSuperheroLandings"));
    // The ordinary formula is back: (12 - 10)² = 4, times 80 / 75, is about 4.27 health.
    land({0, -12, 0});
    EXPECT_NEAR(player->Health.Current, 100.0f - 4.0f * 80.0f / 75.0f, 1e-3f);
}

TEST_F(HeroPlayer, AnOrdinaryLandingDipsTheCameraByItsVerticalSpeedOnceTheLevelIsFiveSecondsOld) {
    spawn();
    object("Effects").addComponent<Game::EffectManager>();
    auto dip = [] { return Game::EffectManager::Find<Game::Fall>(); };
    frame();
    land({0, -8, 0});
    EXPECT_EQ(dip(), nullptr) << "within 5 s of the level's start";
    // Together with the frame above, this puts the level's age just past the five seconds.
    run(5.0f);
    land({2, -8, 0});
    ASSERT_NE(dip(), nullptr) << "a soft landing dips too";
    EXPECT_TRUE(dip()->Playing());
    EXPECT_FLOAT_EQ(dip()->ImpactVelocity, 8.0f);
    standUp();
    land({0, -14, 0});
    EXPECT_FLOAT_EQ(dip()->ImpactVelocity, 14.0f) << "and a hard one, which also knocks him down";
}

TEST_F(HeroPlayer, TheLookVectorFollowsACameraInFrontAndMirrorsOneBehind) {
    spawn();
    EXPECT_TRUE(nearVec(player->LookVector(), {0, 0, 1}, 1e-6f)) << "no camera: the body's forward";
    engine::GameObject& camera = object("Camera");
    player->cam = engine::Ref<engine::Transform>(&camera.transform());
    struct Row {
        Vec3 cameraForward, look;
    };
    // With the body facing +z, only the part of the camera's direction along that axis changes
    // sign when it points backwards. (0.6, 0, -0.8) becomes (0.6, 0, 0.8): the sideways and
    // vertical parts stay.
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
    // Zeroed so that the 1.5 found afterwards must have been written by the jump.
    player->StaminaRefillDelay = 0.0f;
    driver->JumpEvent.raise();
    EXPECT_FLOAT_EQ(player->stats.stamina.Current, 95.0f);
    EXPECT_FLOAT_EQ(player->StaminaRefillDelay, 1.5f);
    // Each set-up refills stamina to 100 and must not leave one more jump handler behind. With a
    // handler per set-up, the second jump would cost a multiple of 5 and end below 95.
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
    // Lays the capsule along z (direction 2) with a low centre. Enabling the body has to bring it
    // back to y (direction 1) with the centre at 1 m; otherwise a hero disabled while horizontal
    // would return with a lying collider.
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
    // The limit itself is still allowed: 100 m is not too high, 150 m is. The last row has the
    // same height without flying, so height alone is not enough.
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
    // The switch is static and outlives this test, so it is put back to keep the debug lines out
    // of the tests that follow.
    Game::Managers::GameManager::ShowDebugs = false;
}

TEST_F(HeroPlayer, TheModelIsBakedOnAnotherPoseByBoneName) {
    spawn();
    engine::GameObject& pose = object("Pose");
    engine::GameObject& armature = pose.createChild("Armature");
    // The bones are paired by name, so this one has to be spelled exactly like the hero's own
    // hips. The pose needs no full skeleton for the hips to move.
    engine::GameObject& hips = armature.createChild("mixamorig:Hips");
    hips.transform().setPosition({1, 2, 3});
    player->BakeRootModelOnPose(pose);
    ASSERT_NE(player->GetHips(), nullptr);
    EXPECT_TRUE(nearVec(player->GetHips()->position(), {1, 2, 3}, 1e-5f));
}

}  // namespace
