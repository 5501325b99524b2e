// The player manager over heroes from the template: its look-ups, the line of
// sight to the player, switching to another body and back, and the game scene
// that spawns the hero through it.
#include <gtest/gtest.h>

#include <string>

#include "city/EntityManager.hpp"
#include "city/ragdoll/RagdollDamageReciever.hpp"
#include "content/city/District.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "player/actions/PlayerActionController.hpp"
#include "player/body/PlayerSetuperHelper.hpp"

using engine::Vec3;
using engine::testkit::nearVec;

namespace {

class PlayerManagement : public herotest::HeroTest {
protected:
    // A wall 6 m wide and 4 m high across the z axis at `z`, on `layerName`, inactive until used.
    engine::GameObject& wall(float z, std::string_view layerName) {
        engine::GameObject& o = object("Wall");
        o.setLayer(engine.settings().layerFromName(layerName));
        o.transform().setPosition({0, 2, z});
        o.addComponent<engine::BoxCollider>().setSize({6, 4, 0.5f});
        o.setActive(false);
        return o;
    }
    // A damageable target standing at `at`, aimed at 1.5 m above its feet.
    Game::HitEntity& target(Vec3 at) {
        engine::GameObject& o = object("Target");
        o.transform().setPosition(at);
        Game::HitEntity& e = o.addComponent<Game::HitEntity>();
        e.SetNPCShootVectorOffset({0, 1.5f, 0});
        return e;
    }
};

TEST_F(PlayerManagement, TheTargetAndStateLookUpsFollowTheHerosBody) {
    spawn();
    EXPECT_EQ(manager->PlayerAsTarget(), player);
    EXPECT_FALSE(manager->IsGettingInOrOut());
    driver->isGetinOutState = true;
    EXPECT_TRUE(manager->IsGettingInOrOut());
    driver->isGetinOutState = false;

    // Lying as a ragdoll: a damageable part of the ragdoll stands for him when there is one.
    player->ReplaceOnRagdoll(false, false);
    EXPECT_EQ(manager->PlayerAsTarget(), player) << "a corpse ragdoll has no damageable part";
    Game::HitEntity& part = player->GetRagdollHips()->gameObject().addComponent<Game::HitEntity>();
    EXPECT_EQ(manager->PlayerAsTarget(), &part);
    engine.world().destroyNow(part);
    player->ClearCurrentRagdoll();
    EXPECT_EQ(manager->PlayerAsTarget(), player);
    // Knocked down to get up again, the hips' bone receiver stands for him.
    player->ReplaceOnRagdoll(true, false);
    Game::HitEntity* target = manager->PlayerAsTarget();
    ASSERT_NE(dynamic_cast<Game::RagdollDamageReciever*>(target), nullptr);
    EXPECT_EQ(&target->gameObject(), &player->GetRagdollHips()->gameObject());
    player->ResetRagdoll();
    EXPECT_EQ(manager->PlayerAsTarget(), player);
}

TEST_F(PlayerManagement, TheLineOfSightIsBlockedOnlyBySightLayersWithinReach) {
    spawn();
    manager->PlayerSignlineMask = engine::LayerMask(engine.settings().maskFromNames({"SimpleStaticObject"}));
    struct Row {
        const char* what;
        float targetZ;
        float wallZ;  // 0: no wall
        const char* wallLayer;
        bool inSight;
    };
    const Row rows[] = {
        {"an open field", 20, 0, "SimpleStaticObject", true},
        {"a wall between", 20, 10, "SimpleStaticObject", false},
        {"a wall on a layer that does not block sight", 20, 10, "Default", true},
        {"a wall beyond the 50 m reach", 80, 60, "SimpleStaticObject", true},
        {"a wall within the reach of a far target", 80, 30, "SimpleStaticObject", false},
        {"a wall behind the target", 20, 30, "SimpleStaticObject", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Game::HitEntity& t = target({0, 0, r.targetZ});
        engine::GameObject* w = r.wallZ > 0.0f ? &wall(r.wallZ, r.wallLayer) : nullptr;
        if (w) w->setActive(true);
        frame();
        EXPECT_EQ(manager->OnPlayerSignline(t), r.inSight);
        if (w) world().destroy(*w);
        world().destroy(t.gameObject());
        frame();
    }

    // The transform form looks from feet to feet, with no reach limit.
    engine::GameObject& far = object("FarPoint");
    far.transform().setPosition({0, 1, 80});
    engine::GameObject& blocking = wall(60, "SimpleStaticObject");
    frame();
    EXPECT_TRUE(manager->OnPlayerSignline(far.transform()));
    blocking.setActive(true);
    frame();
    EXPECT_FALSE(manager->OnPlayerSignline(far.transform()));
}

TEST_F(PlayerManagement, SwitchingBodiesReplacesTheHeroAndResettingBringsTheDefaultBack) {
    spawn({3, 0, 4}, engine::Quat::fromEuler({0, 90, 0}));
    run(0.2f);
    Game::Player* original = player;
    engine::GameObject* originalRagdoll = manager->playerRagdollInstance.get();
    int enabled = 0, disabled = 0;
    original->PlayerEnableEvent.add([&] { ++enabled; });
    original->PlayerDisableEvent.add([&] { ++disabled; });
    const engine::GameObject& variant = *world().templateObject(content::hero::kHeroTemplate);
    const Vec3 at = body->transform().position();

    // The first switch: the default body is kept, inactive.
    manager->SwitchPlayer(variant);
    engine::GameObject* first = manager->currPlayerInstance.get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, body);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(disabled, 1);
    EXPECT_TRUE(nearVec(first->transform().position(), at, 1e-5f));
    EXPECT_TRUE(engine::testkit::sameRotation(first->transform().rotation(), body->transform().rotation()));
    Game::Player* switched = first->get<Game::Player>();
    EXPECT_EQ(manager->Player.get(), switched);
    EXPECT_EQ(manager->AnimationController.get(), first->get<AnimationController>());
    EXPECT_EQ(manager->CurrentActionController.get(), first->get<Game::PlayerActionController>());
    EXPECT_FALSE(manager->PlayerIsDefault());
    EXPECT_FALSE(manager->IsOriginalPlayer());
    EXPECT_EQ(manager->DefaulPlayer().get(), original);
    EXPECT_FLOAT_EQ(switched->Health.Current, 100.0f) << "the new body is set up";
    EXPECT_FLOAT_EQ(first->get<AnimationController>()->originalHeight, content::hero::kCapsuleHeight);
    engine::GameObject* firstRagdoll = manager->playerRagdollInstance.get();
    ASSERT_NE(firstRagdoll, nullptr);
    EXPECT_NE(firstRagdoll, originalRagdoll);
    EXPECT_FALSE(firstRagdoll->activeSelf());
    EXPECT_FALSE(originalRagdoll->activeSelf());

    // The second switch destroys the first switched body and its ragdoll.
    first->transform().setPosition({10, 0, -5});
    first->transform().setForward({-1, 0, 0});
    const engine::Ref<engine::GameObject> firstRef(first), firstRagdollRef(firstRagdoll);
    manager->SwitchPlayer(variant);
    engine::GameObject* second = manager->currPlayerInstance.get();
    EXPECT_TRUE(nearVec(second->transform().position(), {10, 0, -5}, 1e-5f));
    frame();
    EXPECT_FALSE(firstRef.alive());
    EXPECT_FALSE(firstRagdollRef.alive());
    EXPECT_TRUE(engine::Ref<engine::GameObject>(originalRagdoll).alive()) << "the default ragdoll is kept";

    // Back to the default body, at the switched body's place and facing.
    const Vec3 last = second->transform().position();
    const engine::Ref<engine::GameObject> secondRef(second);
    manager->ResetPlayer();
    EXPECT_TRUE(body->activeSelf());
    EXPECT_EQ(enabled, 1);
    EXPECT_TRUE(nearVec(body->transform().position(), last, 1e-4f));
    EXPECT_TRUE(nearVec(body->transform().forward(), {-1, 0, 0}, 1e-4f));
    EXPECT_EQ(manager->Player.get(), original);
    EXPECT_EQ(manager->AnimationController.get(), driver);
    EXPECT_EQ(manager->playerRagdollInstance.get(), originalRagdoll);
    EXPECT_FALSE(originalRagdoll->activeSelf());
    EXPECT_TRUE(manager->IsOriginalPlayer());
    EXPECT_TRUE(manager->PlayerIsDefault());
    frame();
    EXPECT_FALSE(secondRef.alive());

    // On the default body a reset does nothing at all.
    manager->ResetPlayer();
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(manager->Player.get(), original);
}

class GameSceneHero : public engine::testkit::EngineTest {};

// What the game does: the game scene puts the hero on the district's spawn
// point, set up, and he stands there.
TEST_F(GameSceneHero, TheGameSceneSpawnsTheHeroStandingAndSetUp) {
    engine.scenes().load("Game");
    frame();
    ASSERT_NE(engine.scenes().activeScene(), nullptr);
    ASSERT_EQ(engine.scenes().activeScene()->name(), "Game");
    Game::PlayerManager* manager = Game::PlayerManager::Instance();
    ASSERT_NE(manager, nullptr);
    Game::Player* hero = manager->Player.get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->gameObject().parent()->name(), "PlayerSpawn");
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f);
    EXPECT_FLOAT_EQ(hero->Health.Max, 100.0f);
    EXPECT_TRUE(Game::EntityManager::Instance().IsRegistered(*hero));
    ASSERT_NE(manager->playerRagdollInstance.get(), nullptr);
    EXPECT_FALSE(manager->playerRagdollInstance->activeSelf());

    // At the district's spawn point, facing its way, and still there after three seconds.
    const content::city::District* district = content::city::District::Find();
    ASSERT_NE(district, nullptr);
    const content::city::Spot spawn = district->Layout.spawn;
    EXPECT_TRUE(nearVec(hero->transform().position(), spawn.position, 1e-4f));
    EXPECT_NEAR(hero->transform().eulerAngles().y, spawn.yaw, 1e-3f);
    frames(150);
    EXPECT_TRUE(nearVec(hero->transform().position(), spawn.position, 0.02f));
    EXPECT_TRUE(hero->gameObject().activeInHierarchy());
    EXPECT_FALSE(hero->Dead);
}

}  // namespace
