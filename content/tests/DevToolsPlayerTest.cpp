// The developer tools that reach the hero: the kill key and button, the body
// switch test and the tests helper.
#include <gtest/gtest.h>

#include "content/hero/HeroTemplate.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/core/Error.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/io/AppInfo.hpp"
#include "engine/scene/GameObject.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/tools/PlayerKiller.hpp"
#include "player/tools/PlayerSwitchTest.hpp"
#include "player/tools/TestsHelper.hpp"

namespace {

// Adds nothing to the hero fixture; it gives these tests a suite name of their own.
class DevToolsOnTheHero : public herotest::HeroTest {};

TEST_F(DevToolsOnTheHero, TheKillKeyKillsTheHeroAndTheButtonShowsOnlyInDevelopmentBuilds) {
    spawn();
    frames(2);
    engine::GameObject& tools = object("Killer");
    engine::GameObject& button = tools.createChild("KillButton");
    // The button's state is checked straight after activation, with no frame between, so
    // KillButton must be set while the object is still inactive.
    tools.setActive(false);
    Game::PlayerKiller& killer = tools.addComponent<Game::PlayerKiller>();
    killer.KillButton = &button;
    tools.setActive(true);
    EXPECT_EQ(button.activeSelf(), engine.app().isDevelopmentBuild());
    EXPECT_EQ(killer.KillKey, engine::KeyCode::KeypadMinus);
    frames(5);
    EXPECT_FALSE(player->IsDead()) << "no key, no death";
    engine.device().tapKey(engine::KeyCode::KeypadMinus);
    // The death sequence may bring him back a frame later: look frame by frame.
    bool died = false;
    for (int i = 0; i < 3 && !died; ++i) {
        frames(1);
        died = player->IsDead();
    }
    EXPECT_TRUE(died);
    EXPECT_EQ(player->LastDamageType, Game::DamageType::Instant);
}

TEST_F(DevToolsOnTheHero, TheKillButtonKillsWhatEnemiesAimAt) {
    spawn();
    frames(2);
    Game::PlayerKiller& killer = object("Killer").addComponent<Game::PlayerKiller>();
    // Called directly, with neither key nor button, and checked without running a frame: the death
    // has to happen within the call.
    killer.KillPlayer();
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(player->LastDamageType, Game::DamageType::Instant);
}

TEST_F(DevToolsOnTheHero, TheTestsHelperHurtsTheHeroByDefaultAndRagdollsHim) {
    spawn();
    frames(2);
    // The helper is added after the hero has spawned and its entity is left empty, which is how it
    // comes to pick the hero.
    Game::Tools::TestsHelper& helper = object("Helper").addComponent<Game::Tools::TestsHelper>();
    ASSERT_EQ(helper.CurrentHitEntity.get(), player) << "an empty entity becomes the hero";
    const float before = player->Health.Current;
    helper.dmg = 10.0f;
    helper.SetDamage();
    EXPECT_FLOAT_EQ(player->Health.Current, before - 10.0f);
    EXPECT_EQ(player->LastDamageType, Game::DamageType::Instant);
    // The damage names no owner, so nobody is recorded as having dealt it.
    EXPECT_EQ(player->LastHitOwner.get(), nullptr);
    helper.ChangeOnRagdoll();
    EXPECT_NE(player->CurrentRagdoll(), nullptr);
}

TEST_F(DevToolsOnTheHero, TheTestsHelperRefusesAMissingEntityAndOneThatIsNoHumanoid) {
    // No spawn() in this test, so there is no hero for the helper to fall back on.
    Game::Tools::TestsHelper& helper = object("Helper").addComponent<Game::Tools::TestsHelper>();
    ASSERT_FALSE(helper.CurrentHitEntity) << "no hero, no entity";
    struct Row {
        // A pointer to the member function lets one loop try both calls and compare each with its
        // own message.
        void (Game::Tools::TestsHelper::*call)();
        const char* message;
    } const rows[] = {{&Game::Tools::TestsHelper::SetDamage, "Don't have hit entity for set damage"},
                      {&Game::Tools::TestsHelper::ChangeOnRagdoll, "Don't have hit entity for change on ragdoll"}};
    for (const Row& r : rows) {
        try {
            (helper.*r.call)();
            // Reached only if the call did not throw. It records a failure without ending the
            // test, so the other row still runs.
            ADD_FAILURE() << "no error: " << r.message;
        } catch (const engine::Error& e) {
            EXPECT_STREQ(e.what(), r.message);
        }
    }
    // A plain HitEntity can be hurt but has no ragdoll, so only one of the two calls is refused,
    // and with a different message from the one for a missing entity.
    Game::HitEntity& crate = object("Crate").addComponent<Game::HitEntity>();
    helper.CurrentHitEntity = &crate;
    try {
        helper.ChangeOnRagdoll();
        ADD_FAILURE() << "a crate became a ragdoll";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "Can't change on ragdoll");
    }
    // dmg was not set here, so this also checks its default of 100.
    helper.SetDamage();
    EXPECT_FLOAT_EQ(crate.Health.Current, 0.0f) << "100 damage takes the crate's 100 health";
    EXPECT_TRUE(crate.IsDead());
}

TEST_F(DevToolsOnTheHero, TheSwitchTestWithoutABodyTemplateWarnsAndKeepsTheHero) {
    spawn();
    frames(2);
    Game::PlayerSwitchTest& test = object("Switch").addComponent<Game::PlayerSwitchTest>();
    // NewPlayerPref is left empty, so the start can only warn. The stop that follows must cope
    // with a switch that never took place.
    test.StartTest();
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "no body template"));
    EXPECT_EQ(manager->Player.get(), player);
    test.StopTest();
    EXPECT_EQ(manager->Player.get(), player) << "the default body stays current";
}

TEST_F(DevToolsOnTheHero, TheSwitchTestPutsTheHeroInTheTemplatesBodyAndBringsTheDefaultBack) {
    spawn();
    frames(2);
    Game::PlayerSwitchTest& test = object("Switch").addComponent<Game::PlayerSwitchTest>();
    // The hero's own template serves as the other body: what the test tells apart is the instance,
    // not the kind of body.
    test.NewPlayerPref = engine::Ref<engine::GameObject>(world().templateObject(content::hero::kHeroTemplate));
    ASSERT_TRUE(test.NewPlayerPref);
    test.StartTest();
    engine::GameObject* switched = manager->currPlayerInstance.get();
    ASSERT_NE(switched, nullptr);
    EXPECT_NE(switched, body);
    EXPECT_EQ(manager->Player.get(), switched->get<Game::Player>());
    EXPECT_FALSE(body->activeSelf()) << "the default body waits, inactive";
    EXPECT_FALSE(manager->PlayerIsDefault());
    // Stopping must bring back the very same Player and body as before, not a fresh copy of them.
    test.StopTest();
    EXPECT_EQ(manager->Player.get(), player);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_TRUE(manager->PlayerIsDefault());
}

}  // namespace
