// The launchers' ammunition templates strike, explode and go back to their
// pools in a real scene; the blast's template is shielded by buildings.
#include <gtest/gtest.h>

#include <string_view>

#include "content/weapons/ProjectileTemplates.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "weapons/areas/DamageOverTimeArea.hpp"
#include "weapons/explosions/Explosion.hpp"
#include "weapons/projectiles/BallisticProjectile.hpp"
#include "weapons/projectiles/HomingProjectile.hpp"

using namespace engine;
using Game::GlobalComponent::PoolManager;

namespace {

// Puts targets and launched ammunition into a scene with a pool manager, then lets frames pass and
// reads the targets' health.
class ProjectileTemplates : public testkit::EngineTest {
protected:
    void SetUp() override { pools = &object("PoolManager").addComponent<PoolManager>(); }
    // The target carries far more health than the tests expect it to lose, so that it survives and
    // the loss can be measured.
    Game::HitEntity& target(Vec3 at, float health = 1000.0f) {
        GameObject& o = object("Target");
        o.setLayer(engine.settings().layerFromName("Character"));
        o.transform().setPosition(at);
        // Kinematic, so neither gravity nor a blast moves the target and the distances chosen by a
        // test hold.
        o.addComponent<Rigidbody>().setIsKinematic(true);
        o.addComponent<BoxCollider>();
        Game::HitEntity& e = o.addComponent<Game::HitEntity>();
        e.Faction = Game::Faction::Police;
        e.Health.Max = e.Health.Current = health;
        e.HitEffect = static_cast<Game::HitEffectType>(-1);
        return e;
    }
    // A copy of the template at `at`, sent along +z at `speed`.
    Game::Projectile& launch(std::string_view name, Vec3 at, float speed) {
        GameObject* templ = world().templateObject(name);
        EXPECT_NE(templ, nullptr);
        // Taken from the pool rather than created, so the copy counts as in use until it is given
        // back, which the rocket test checks at its end.
        GameObject& o = pools->GetFromPool(*templ, at, Quat::identity());
        // A velocity change leaves mass out, so `speed` is the speed gained whatever the
        // template's body weighs.
        o.get<Rigidbody>()->addForce({0, 0, speed}, ForceMode::VelocityChange);
        Game::Projectile* p = o.get<Game::Projectile>();
        p->Init(nullptr, -1.0f, -1.0f, Game::DamageType::Explosion, 0.0f);
        return *p;
    }

    PoolManager* pools = nullptr;
};

TEST_F(ProjectileTemplates, EveryProjectileArmsTheCommonBlast) {
    GameObject* blast = world().templateObject(content::weapons::kExplosionTemplate);
    ASSERT_NE(blast, nullptr);
    ASSERT_NE(blast->get<Game::Explosion>(), nullptr);
    EXPECT_NE(blast->get<Game::Explosion>()->ExplosionFxPrefab.get(), nullptr);
    for (std::string_view name : {content::weapons::kRocketTemplate, content::weapons::kGrenadeTemplate,
                                  content::weapons::kHomingMissileTemplate, content::weapons::kFireGrenadeTemplate}) {
        SCOPED_TRACE(name);
        GameObject* templ = world().templateObject(name);
        ASSERT_NE(templ, nullptr);
        const Game::Projectile* p = templ->get<Game::Projectile>();
        ASSERT_NE(p, nullptr);
        // Compares addresses: the four projectiles must share the one blast template, not carry
        // copies that look alike.
        EXPECT_EQ(p->ExplosionPrefab.get(), blast);
        EXPECT_GT(p->ExplosionRange, 0.0f);
    }
}

TEST_F(ProjectileTemplates, ARocketStrikesExplodesAndIsShieldedByABuilding) {
    // The rocket flies along x = 0 into the first target. The other two stand 4 to either side of
    // it at equal distance, so a difference between them comes from the wall and not from the
    // range.
    Game::HitEntity& hit = target({0, 1, 10});
    Game::HitEntity& open = target({4, 1, 10});
    Game::HitEntity& hidden = target({-4, 1, 10});
    GameObject& building = object("Building");
    building.setLayer(engine.settings().layerFromName("SimpleStaticObject"));
    building.transform().setPosition({-2, 1, 10});
    // The wall fills x from -2.25 to -1.75, y from -1 to 3 and z from 8 to 12, and so stands
    // between the blast and the target at x = -4 alone.
    building.addComponent<BoxCollider>().setSize({0.5f, 4, 4});
    frame();
    launch(content::weapons::kRocketTemplate, {0, 1, 0}, 30.0f);
    // At a speed of 30 the ten units take about a third of a second; the frames must also cover
    // the explosion and the return to the pool.
    frames(40);
    EXPECT_LT(hit.Health.Current, 1000.0f - 50.0f - 140.0f) << "the direct hit and the blast";
    EXPECT_LT(open.Health.Current, 1000.0f);
    EXPECT_FLOAT_EQ(hidden.Health.Current, 1000.0f);
    EXPECT_EQ(pools->ItemInUseCount, 0);
}

TEST_F(ProjectileTemplates, AFireGrenadeLeavesAGrowingDamageArea) {
    GameObject& floor = object("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    // One unit thick and centred at -0.5, so its top lies at y = 0. The grenade starts at height 3
    // without any push and falls onto it, two units beside the target.
    floor.addComponent<BoxCollider>().setSize({40, 1, 40});
    Game::HitEntity& standing = target({2, 0.5f, 3});
    frame();
    launch(content::weapons::kFireGrenadeTemplate, {0, 3, 3}, 0.0f);
    frames(60);
    Game::DamageOverTimeArea* fire = nullptr;
    // The search can also turn up areas that are not active, so only one that is active in the
    // scene is taken.
    for (Game::DamageOverTimeArea* a : world().findAll<Game::DamageOverTimeArea>())
        if (a->gameObject().activeInHierarchy()) fire = a;
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->IsActive());
    // Taken after the explosion, so that the loss measured below is the fire's alone.
    const float afterBlast = standing.Health.Current;
    frames(100);
    EXPECT_LT(standing.Health.Current, afterBlast) << "burning";
    EXPECT_GT(fire->currRadius, 3.0f);
}

}  // namespace
