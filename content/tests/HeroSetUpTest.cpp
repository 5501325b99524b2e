// The hero built from his template and set up as the game sets him up: his
// parts, the stats from the stored upgrade levels applied to his body, and
// stored levels that are damaged.
#include <gtest/gtest.h>

#include <string>

#include "camera/input/InputManager.hpp"
#include "city/EntityManager.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/navigation/NavMeshAgent.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/actions/PlayerActionController.hpp"
#include "player/body/PlayerInitializer.hpp"
#include "player/body/PlayerSetuperHelper.hpp"
#include "player/sensors/PlayerSurfaceSensor.hpp"
#include "player/stats/StatsList.hpp"
#include "vehicles/CharacterSensor.hpp"

using engine::LogLevel;
using engine::Vec3;
using Game::BaseProfile;
using Game::DamageType;
using Game::StatsList;

namespace {

// Builds the hero from his template and checks what the set-up makes of him: the manager's
// references, his parts, and the stats that stored upgrade levels give him. Levels travel from the
// profile through the stats into health, stamina, defence, flight and melee speed, and a changed
// level reaches the body only after another set-up or a stat refresh. The tests therefore store
// first, then apply, then read. The last two tests turn to the initialiser itself, once with parts
// already assigned and once on an object that has no player.
class HeroSetUp : public herotest::HeroTest {
protected:
    // Stores the level of every stat the hero's body reads.
    static void storeLevels(int level) {
        for (StatsList stat :
             {StatsList::Health, StatsList::HealthRegeneration, StatsList::Stamina, StatsList::BulletsDefence,
              StatsList::EnergyDefence, StatsList::ExplosionsDefence, StatsList::SuperFlySpeedMult,
              StatsList::SuperFlySprintStaminaCost, StatsList::MeleeWeaponAttackSpeed})
            BaseProfile::StoreValue(static_cast<std::int32_t>(level), Game::StatName(stat));
    }
    void setUpAgain() { body->get<Game::PlayerInitializer>()->Initialaize(); }
};

TEST_F(HeroSetUp, TheManagerTakesTheHeroAsDefaultBodyAndSetsUpEveryPart) {
    spawn({2.0f, 0.0f, 3.0f});

    // The manager's look-ups.
    ASSERT_NE(manager, nullptr);
    // The current and the default player must be the same object at this point, since no other
    // body has been taken over yet. The two instance fields below repeat this for the game object.
    EXPECT_EQ(manager->Player.get(), player);
    EXPECT_EQ(manager->DefaulPlayer().get(), player);
    EXPECT_EQ(manager->currPlayerInstance.get(), body);
    EXPECT_EQ(manager->defaultPlayerInstance.get(), body);
    EXPECT_EQ(manager->AnimationController.get(), driver);
    EXPECT_EQ(manager->CurrentActionController.get(), body->get<Game::PlayerActionController>());
    EXPECT_TRUE(manager->PlayerIsDefault());
    EXPECT_TRUE(manager->IsOriginalPlayer());
    ASSERT_NE(manager->GetDefaultHelper(), nullptr);
    EXPECT_EQ(manager->GetDefaultHelper()->PlayerScript.get(), player) << "the copy's record names the copy's player";

    // One hero ragdoll, at the scene's root, kept inactive.
    engine::GameObject* ragdoll = manager->playerRagdollInstance.get();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll->name(), "HeroRagdoll(Clone)");
    // No parent means the scene's root. As a child of the body, the ragdoll would be switched off
    // together with it, just when it has to replace it.
    EXPECT_EQ(ragdoll->parent(), nullptr);
    EXPECT_EQ(ragdoll->scene(), scene);
    EXPECT_FALSE(ragdoll->activeSelf());
    EXPECT_EQ(manager->PlayerRagdoll(), ragdoll);
    EXPECT_EQ(manager->defaultRagdollInstance.get(), ragdoll);

    // The body at its spawn point, filled from the level-0 stats.
    EXPECT_TRUE(engine::testkit::nearVec(body->transform().position(), {2.0f, 0.0f, 3.0f}, 1e-6f));
    EXPECT_EQ(player->Faction, Game::Faction::Player);
    EXPECT_FALSE(player->Dead);
    EXPECT_FLOAT_EQ(player->Health.Max, 100.0f);
    EXPECT_FLOAT_EQ(player->Health.Current, 100.0f);
    EXPECT_FLOAT_EQ(player->Health.RegenPerSecond, 0.5f);
    EXPECT_FLOAT_EQ(player->stats.stamina.Current, 100.0f);
    EXPECT_FLOAT_EQ(player->StaminaPerFlySprint, 10.0f);
    EXPECT_EQ(player->state, Game::Player::MoveState::Default);
    EXPECT_TRUE(Game::EntityManager::Instance().IsRegistered(*player));
    // Exactly one entry: a body registered twice would also pass the check above.
    ASSERT_EQ(Game::EntityManager::Instance().players().size(), 1u);
    EXPECT_EQ(Game::EntityManager::Instance().players()[0].get(), player);

    // The body's own parts, found at set-up.
    EXPECT_EQ(player->rigidbody.get(), body->get<engine::Rigidbody>());
    EXPECT_EQ(player->collider.get(), body->get<engine::CapsuleCollider>());
    ASSERT_NE(player->CharacterSensor.get(), nullptr);
    EXPECT_TRUE(player->CharacterSensor->gameObject().isChildOf(*body));
    ASSERT_NE(player->agent.get(), nullptr);
    EXPECT_FALSE(player->agent->enabled()) << "the agent waits for a walk to a car";
    EXPECT_TRUE(player->inputManager.alive());
    EXPECT_EQ(player->AudioSource.get(), body->get<engine::AudioSource>());
    ASSERT_NE(player->rootModel.get(), nullptr);
    EXPECT_EQ(player->rootModel->name(), "Model");
    ASSERT_NE(player->GetHips(), nullptr);
    EXPECT_EQ(player->GetHips()->gameObject().name(), "mixamorig:Hips");
    ASSERT_NE(player->GetMetarig(), nullptr);
    EXPECT_EQ(player->GetMetarig()->gameObject().name(), "Armature");

    // The driver's set-up.
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->player.get(), player);
    EXPECT_TRUE(driver->isPlayer);
    EXPECT_EQ(driver->MainAnimator.get(), body->get<engine::Animator>());
    EXPECT_EQ(driver->SurfaceSensor.get(), body->getInChildren<Game::PlayerSurfaceSensor>());
    EXPECT_FLOAT_EQ(driver->originalHeight, content::hero::kCapsuleHeight);
    EXPECT_TRUE(engine::testkit::nearVec(driver->capsule->center(), {0.0f, 0.9f, 0.0f}, 1e-6f));
    EXPECT_EQ(driver->ForwardHash, engine::Animator::stringToHash("Forward"));
    EXPECT_TRUE(static_cast<bool>(driver->OnFallImpactCallback));
    // Set-up problems are reported in the log and do not stop it, so the absence of these errors
    // has to be checked separately.
    EXPECT_FALSE(log.hasContaining(LogLevel::Error, "Can't find agent"));
    EXPECT_FALSE(log.hasContaining(LogLevel::Error, "collider cannot be cast"));

    // Standing: after a second he is where he was put, on the ground.
    run(1.0f);
    // The run lets physics act on him: a capsule that does not fit the ground would make him sink
    // or pop up by more than the 2 cm allowed.
    EXPECT_NEAR(body->transform().position().y, 0.0f, 0.02f);
    EXPECT_NEAR(body->transform().position().x, 2.0f, 1e-3f);
    EXPECT_TRUE(driver->SurfaceSensor->AboveGround());
    EXPECT_NEAR(driver->SurfaceSensor->CurrGroundSurfaceHeight(), 0.0f, 1e-4f);
}

// The shipped upgrade list, level by level, as the body takes it.
TEST_F(HeroSetUp, StoredUpgradeLevelsAreAppliedToTheBody) {
    struct Row {
        int level;
        float health, regeneration, stamina, defence, flySpeedMult, flySprintCost, meleeSpeed;
    };
    const Row rows[] = {
        {0, 100, 0.5f, 100, 0.0f, 1.0f, 10, 1.0f}, {1, 125, 1.0f, 120, 0.05f, 1.1f, 9, 1.1f},
        {2, 150, 1.5f, 140, 0.1f, 1.2f, 8, 1.2f},  {3, 180, 2.0f, 160, 0.15f, 1.3f, 7, 1.3f},
        {4, 215, 2.5f, 180, 0.2f, 1.4f, 6, 1.4f},  {5, 250, 3.0f, 200, 0.25f, 1.5f, 5, 1.5f},
    };
    spawn();
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        // Has to come before the set-up below, which reads the levels again and refills health and
        // stamina. That refill also wipes out the hits taken in the previous row.
        storeLevels(r.level);
        setUpAgain();
        EXPECT_FLOAT_EQ(player->Health.Max, r.health);
        EXPECT_FLOAT_EQ(player->Health.Current, r.health);
        EXPECT_FLOAT_EQ(player->Health.RegenPerSecond, r.regeneration);
        // The modifier is the regeneration per second times 0.02: level 0 gives 0.5 × 0.02 = 0.01,
        // level 5 gives 0.06.
        EXPECT_FLOAT_EQ(player->Health.RegenModifier(), r.regeneration * 0.02f);
        EXPECT_FLOAT_EQ(player->stats.stamina.Max, r.stamina);
        EXPECT_FLOAT_EQ(player->stats.stamina.Current, r.stamina);
        // An empty bar refills in 60 seconds at every level: 120 stamina regenerates 2 a second,
        // 200 about 3.3.
        EXPECT_FLOAT_EQ(player->stats.stamina.RegenPerSecond, r.stamina / 60.0f);
        EXPECT_FLOAT_EQ(player->StaminaPerFlySprint, r.flySprintCost);
        for (DamageType type : {DamageType::Bullet, DamageType::Energy, DamageType::Explosion})
            EXPECT_FLOAT_EQ(player->Defence.GetValue(type), r.defence);
        EXPECT_FLOAT_EQ(player->Defence.GetValue(DamageType::MeleeHit), 0.0f);
        // The one multiplier scales all four flight speeds from their base values. At level 5 the
        // 10, 5, 5 and 30 become 15, 7.5, 7.5 and 45. Running the rows on one hero also shows that
        // the factors do not pile up from one set-up to the next.
        EXPECT_FLOAT_EQ(driver->SuperFlySpeed, 10.0f * r.flySpeedMult);
        EXPECT_FLOAT_EQ(driver->SuperFlyStrafeSpeed, 5.0f * r.flySpeedMult);
        EXPECT_FLOAT_EQ(driver->SuperFlyBackwardsSpeed, 5.0f * r.flySpeedMult);
        EXPECT_FLOAT_EQ(driver->SuperFlySprintSpeed, 30.0f * r.flySpeedMult);
        EXPECT_FLOAT_EQ(driver->meleeWeaponAttackSpeedMultipler, r.meleeSpeed);

        // The bullet defence cuts a hit; a melee hit goes through whole.
        player->OnHit(DamageType::Bullet, nullptr, 60.0f, Vec3::zero(), Vec3::zero(), 0.0f);
        // At level 2 the bullet costs 60 × (1 - 0.1) = 54 and leaves 96 of 150; the melee hit then
        // takes its full 10 and leaves 86. Even at level 0 he keeps 30, so he survives every row.
        EXPECT_NEAR(player->Health.Current, r.health - 60.0f * (1.0f - r.defence), 1e-3f);
        player->OnHit(DamageType::MeleeHit, nullptr, 10.0f, Vec3::zero(), Vec3::zero(), 0.0f);
        EXPECT_NEAR(player->Health.Current, r.health - 60.0f * (1.0f - r.defence) - 10.0f, 1e-3f);
    }
}

TEST_F(HeroSetUp, AStatRefreshWithoutResetKeepsTheCurrentValuesCapped) {
    storeLevels(5);
    spawn();
    player->OnHit(DamageType::MeleeHit, nullptr, 50.0f, Vec3::zero(), Vec3::zero(), 0.0f);
    ASSERT_FLOAT_EQ(player->Health.Current, 200.0f);

    // A change of equipment: the current values stay.
    player->UpdateStats(false);
    EXPECT_FLOAT_EQ(player->Health.Current, 200.0f);
    EXPECT_FLOAT_EQ(player->Health.Max, 250.0f);

    // Lower levels: the maxima fall and the current values are capped.
    storeLevels(1);
    // Takes the newly stored levels into the stats. Without it, the refresh on the next line would
    // still work with the old ones.
    player->stats.UpdateSpentPoints();
    player->UpdateStats(false);
    EXPECT_FLOAT_EQ(player->Health.Max, 125.0f);
    // Capped, not scaled: 200 of 250 becomes 125 of 125, where keeping the proportion would have
    // given 100.
    EXPECT_FLOAT_EQ(player->Health.Current, 125.0f);
    EXPECT_FLOAT_EQ(player->stats.stamina.Max, 120.0f);
    EXPECT_FLOAT_EQ(player->stats.stamina.Current, 120.0f);

    // An upgrade refills to the new maxima.
    storeLevels(3);
    player->stats.UpdateSpentPoints();
    player->UpdateStats(true);
    // With the reset the current value rises from 125 to the new maximum of 180; without it, he
    // would have stayed at 125.
    EXPECT_FLOAT_EQ(player->Health.Current, 180.0f);
    EXPECT_FLOAT_EQ(player->stats.stamina.Current, 160.0f);
}

// A damaged stored level never stops the set-up: the hero gets a level inside
// the table, the log says what was wrong, and the other stored levels hold.
TEST_F(HeroSetUp, DamagedStoredLevelsGiveAHeroWithinTheTableAndALogLine) {
    struct Row {
        const char* what;
        const char* storedText;  // the raw stored text; nullptr: nothing stored
        float health;
        const char* logPart;  // part of the expected warning; nullptr: none
    };
    // Numbers outside the table go to its nearest end: -3 becomes level 0 with 100 health, 9
    // becomes level 5 with 250. Text that is no number at all gives level 0, and its warning is
    // only required to name the key. A missing entry is the normal state of a new profile and must
    // not warn.
    const Row rows[] = {
        {"missing", nullptr, 100.0f, nullptr},
        {"negative", "-3", 100.0f, "the stored level -3 of Health is outside 0..5; 0 is used"},
        {"past the table", "9", 250.0f, "the stored level 9 of Health is outside 0..5; 5 is used"},
        {"not JSON", "{oops", 100.0f, "v1_3_Health"},
        {"a text", "\"many\"", 100.0f, "v1_3_Health"},
        {"a record", "{\"a\":1}", 100.0f, "v1_3_Health"},
    };
    spawn();
    // A valid neighbour, stored once and never touched in the loop. Its 140 stamina in every row
    // shows that damage to one entry does not spread to another.
    BaseProfile::StoreValue(static_cast<std::int32_t>(2), Game::StatName(StatsList::Stamina));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Warnings of the previous row would otherwise satisfy this row's check, or break the one
        // that expects none.
        log.clear();
        const std::string key = "v1_3_Health";
        // Written straight to the preferences, past the profile's own storing, because that takes
        // a typed value and could not produce the broken texts.
        if (r.storedText) engine.prefs().setString(key, r.storedText);
        else engine.prefs().remove(key);
        setUpAgain();
        EXPECT_FLOAT_EQ(player->Health.Max, r.health);
        EXPECT_FLOAT_EQ(player->Health.Current, r.health);
        EXPECT_FALSE(player->Dead);
        if (r.logPart) EXPECT_TRUE(log.hasContaining(LogLevel::Warning, r.logPart));
        else EXPECT_EQ(log.count(LogLevel::Warning), 0u);
        EXPECT_FLOAT_EQ(player->stats.stamina.Max, 140.0f) << "the stamina level is untouched";
        EXPECT_EQ(Game::StatsManager::GetStat(StatsList::Stamina), 2);
    }
}

TEST_F(HeroSetUp, TheInitialiserKeepsThePartsTheSceneGaveIt) {
    spawn();
    Game::PlayerInitializer& initializer = *body->get<Game::PlayerInitializer>();
    EXPECT_EQ(initializer.PlayerStatus.get(), player) << "filled at the first set-up";
    EXPECT_EQ(initializer.PlayerAm.get(), driver);

    // A second surface sensor named in the scene stays the one set up.
    engine::GameObject& extra = body->createChild("OtherSensor");
    Game::PlayerSurfaceSensor& other = extra.addComponent<Game::PlayerSurfaceSensor>();
    // Assigned before the second set-up, which may fill empty references only. A set-up that
    // searched the body again could find the hero's first sensor and replace this one.
    initializer.WaterSensor = engine::Ref<Game::SurfaceSensor>(&other);
    initializer.Initialaize();
    EXPECT_EQ(initializer.WaterSensor.get(), &other);
    EXPECT_EQ(initializer.PlayerStatus.get(), player);
    EXPECT_EQ(initializer.PlayerAm.get(), driver);
}

TEST_F(HeroSetUp, AnInitialiserWithoutAPlayerSetsUpWhatThereIsAndSaysWhatIsMissing) {
    // The hero is not spawned in this test, so the ground is built directly and the only
    // initialiser at work is the one added below.
    buildGround();
    engine::GameObject& lone = object("Lone");
    lone.addComponent<engine::Rigidbody>();
    lone.addComponent<engine::CapsuleCollider>().setHeight(1.6f);
    AnimationController& only = lone.addComponent<AnimationController>();
    Game::PlayerInitializer& initializer = lone.addComponent<Game::PlayerInitializer>();
    initializer.Initialaize();
    // The capsule's height reached the controller, so the part that exists was set up although the
    // player and the sensor are missing. Both gaps are reported under the object's name, and
    // neither ends the set-up early.
    EXPECT_FLOAT_EQ(only.originalHeight, 1.6f);
    EXPECT_FALSE(only.isPlayer);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "PlayerInitializer Lone: no Player to set up"));
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "PlayerInitializer Lone: no SurfaceSensor to set up"));
}

}  // namespace
