// The rocket and grenade launchers of the weapon templates, fired in a
// headless scene: the projectile flies, strikes, explodes, damages the
// targets around it and goes back to its pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "content/weapons/ProjectileTemplates.hpp"
#include "content/weapons/WeaponTemplates.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "weapons/projectiles/Projectile.hpp"
#include "weapons/projectiles/RangeWeaponProjectile.hpp"

using namespace engine;
using Game::GlobalComponent::PoolManager;

namespace {

// A shooter at the origin facing +z with a launcher from the templates, on a
// floor, and targets to fire at.
class LauncherTemplates : public testkit::EngineTest {
protected:
    // Sets up what every shot needs: the pool manager, the floor and the shooter. The floor box is
    // 1 thick and centred at y = -0.5, so its top lies at y = 0.
    void SetUp() override {
        pools = &object("PoolManager").addComponent<PoolManager>();
        GameObject& floor = object("Floor");
        floor.setLayer(engine.settings().layerFromName("Terrain"));
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>().setSize({100, 1, 100});
        GameObject& s = object("Shooter");
        s.transform().setPosition({0, 1, 0});
        shooter = &s.addComponent<Game::HitEntity>();
        shooter->Faction = Game::Faction::Player;
    }
    // A tall target (1 x 4 x 1) standing on the floor.
    Game::HitEntity& target(Vec3 at) {
        // Only x and z of `at` count. The box is 4 high and centred at y = 2, so it spans 0 to 4
        // and a level shot from the shooter's height of 1 meets it.
        GameObject& o = object("Target");
        o.setLayer(engine.settings().layerFromName("Character"));
        o.transform().setPosition({at.x, 2, at.z});
        // Kinematic, so neither gravity nor the blast moves the target from its measured place.
        o.addComponent<Rigidbody>().setIsKinematic(true);
        o.addComponent<BoxCollider>().setSize({1, 4, 1});
        Game::HitEntity& e = o.addComponent<Game::HitEntity>();
        e.Faction = Game::Faction::Police;
        // Enough health that a single shot's damage can be read off as a difference without
        // reaching zero.
        e.Health.Max = e.Health.Current = 1000.0f;
        e.HitEffect = static_cast<Game::HitEffectType>(-1);
        return e;
    }
    // The launcher template held by the shooter, ready to fire.
    Game::RangeWeaponProjectile& arm(std::string_view name) {
        GameObject* templ = world().templateObject(name);
        EXPECT_NE(templ, nullptr);
        // A copy of the template becomes a child of the shooter and is put at its position, so
        // shots start around y = 1.
        GameObject& w = world().instantiate(*templ, &shooter->transform());
        w.transform().setLocalPosition({0, 0, 0});
        auto* launcher = w.get<Game::RangeWeaponProjectile>();
        EXPECT_NE(launcher, nullptr);
        launcher->IsFiniteAmmo = false;
        launcher->Init();
        // Frames last 0.02 s here, so this waits 1.2 s. Without it the first `Attack` could fall
        // inside the delay and fire nothing.
        frames(60);  // past the launcher's attack delay
        return *launcher;
    }
    // The projectiles in flight now.
    int inFlight() {
        int n = 0;
        // Projectiles back in the pool still exist as inactive objects, so only the active ones
        // count as flying.
        for (Game::Projectile* p : world().findAll<Game::Projectile>())
            if (p->gameObject().activeInHierarchy()) ++n;
        return n;
    }

    PoolManager* pools = nullptr;
    Game::HitEntity* shooter = nullptr;
};

TEST_F(LauncherTemplates, EachLauncherCarriesItsProjectileTemplate) {
    struct Case {
        std::string_view launcher, projectile;
    };
    for (const Case& c : {Case{content::weapons::kRocketLauncher, content::weapons::kRocketTemplate},
                          Case{content::weapons::kGrenadeLauncher, content::weapons::kGrenadeTemplate}}) {
        SCOPED_TRACE(c.launcher);
        const GameObject* templ = world().templateObject(c.launcher);
        ASSERT_NE(templ, nullptr);
        const auto* launcher = templ->get<Game::RangeWeaponProjectile>();
        ASSERT_NE(launcher, nullptr);
        // Compares addresses: the launcher must refer to the registered template object itself,
        // not to an equal copy.
        EXPECT_EQ(launcher->Projectile.get(), world().templateObject(c.projectile));
        EXPECT_EQ(launcher->AmmoCartridgeCapacity, 1) << "one projectile per magazine";
    }
}

TEST_F(LauncherTemplates, ARocketFliesStraightExplodesOnTheTargetAndHurtsThoseAround) {
    // The rocket flies along x = 0 and meets the first target's front face at z = 19.5. The second
    // target's box starts at x = 2.5, clear of that line, and its centre is about 3.4 m from the
    // impact; the third begins at x = 11.5, beyond the 6 m radius.
    Game::HitEntity& struck = target({0, 0, 20});
    Game::HitEntity& near = target({3, 0, 21});
    Game::HitEntity& far = target({12, 0, 20});
    Game::RangeWeaponProjectile& launcher = arm(content::weapons::kRocketLauncher);
    launcher.Attack(shooter, Vec3{0, 0, 1});
    ASSERT_EQ(inFlight(), 1);
    frames(5);
    EXPECT_EQ(inFlight(), 1) << "still on its way after 0.1 s";
    EXPECT_FLOAT_EQ(struck.Health.Current, 1000.0f);
    // 35 frames in all, so the rocket has 0.7 s to cover the distance and explode.
    frames(30);
    EXPECT_EQ(inFlight(), 0) << "exploded and back in its pool";
    // The launcher's 50 for the direct hit and most of the rocket's blast of 150.
    EXPECT_LT(struck.Health.Current, 1000.0f - 50.0f - 100.0f);
    EXPECT_LT(near.Health.Current, 1000.0f) << "inside the 6 m blast";
    // The neighbour takes blast damage only, and from further away, so it must lose less than the
    // target struck directly.
    EXPECT_GT(near.Health.Current, struck.Health.Current);
    EXPECT_FLOAT_EQ(far.Health.Current, 1000.0f) << "outside the blast";
    // The hit is credited to the shooter, not to the projectile or the launcher.
    EXPECT_EQ(struck.LastHitOwner.get(), shooter);
}

TEST_F(LauncherTemplates, RocketsTakenAgainFromTheirPoolExplodeAgain) {
    Game::HitEntity& struck = target({0, 0, 15});
    Game::RangeWeaponProjectile& launcher = arm(content::weapons::kRocketLauncher);
    // The template's magazine holds one rocket; a larger one lets all five shots go without a
    // reload in between.
    launcher.AmmoCartridgeCapacity = 100;
    launcher.ammoInCartridgeCount = 100;
    float health = struck.Health.Current;
    for (int shot = 0; shot < 5; ++shot) {
        SCOPED_TRACE(shot);
        launcher.Attack(shooter, Vec3{0, 0, 1});
        ASSERT_EQ(inFlight(), 1);
        // 1.1 s per shot. The rocket must be back in the pool before the next `Attack`, so that a
        // later shot can reuse it and show that its exploded state was reset.
        frames(55);  // the flight and the launcher's attack delay
        EXPECT_EQ(inFlight(), 0);
        // Compared with the health after the previous shot, not with the starting value, so every
        // single rocket has to do damage.
        EXPECT_LT(struck.Health.Current, health);
        health = struck.Health.Current;
    }
}

TEST_F(LauncherTemplates, AGrenadeArcsDownExplodesAndDamagesTheTargetsNearItsLanding) {
    Game::HitEntity& ahead = target({0, 0, 8});
    Game::HitEntity& far = target({0, 0, 30});
    Game::RangeWeaponProjectile& launcher = arm(content::weapons::kGrenadeLauncher);
    launcher.Attack(shooter, Vec3{0, 0, 1});
    ASSERT_EQ(inFlight(), 1);
    float highest = 0.0f;
    // Ends when the grenade is gone, or after 100 frames (2 s) if it never explodes, in which case
    // the check after the loop fails. The height is sampled before each step, so the launch
    // position counts as well.
    for (int i = 0; i < 100 && inFlight() > 0; ++i) {
        for (Game::Projectile* p : world().findAll<Game::Projectile>())
            if (p->gameObject().activeInHierarchy()) highest = std::max(highest, p->transform().position().y);
        frame();
    }
    EXPECT_EQ(inFlight(), 0) << "exploded and back in its pool";
    // The grenade starts around the shooter's height of 1, so passing 1.2 takes a real climb.
    EXPECT_GT(highest, 1.2f) << "launched upward: it arcs";
    EXPECT_LT(ahead.Health.Current, 1000.0f - 20.0f) << "struck and caught in the blast";
    EXPECT_FLOAT_EQ(far.Health.Current, 1000.0f);
}

}  // namespace
