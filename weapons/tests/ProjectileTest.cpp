/*
 * Fires launchers in a stepped physics scene and follows each shot through its flight, its strike,
 * its blast and its way back to the pool. Tests build an inactive projectile template, bind a
 * launcher to it, fire, and step frames until a condition holds or time runs out. Rockets, blasts,
 * areas and trails are borrowed from one pool manager, whose count of items in use tells whether
 * something is still out. The expected damage is built from three numbers chosen to differ: 20
 * from the launcher, 10 from the template and 50 from the blast.
 */
#include <gtest/gtest.h>

#include <string>

#include "city/EntityManager.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "player/stats/UpgradeList.hpp"
#include "weapons/areas/EffectArea.hpp"
#include "weapons/explosions/Explosion.hpp"
#include "weapons/projectiles/BallisticProjectile.hpp"
#include "weapons/projectiles/EffectAreaProjectile.hpp"
#include "weapons/projectiles/HomingProjectile.hpp"
#include "weapons/projectiles/RangeWeaponProjectile.hpp"
#include "weapons/tests/WeaponsFixture.hpp"

using namespace engine;
using Game::GlobalComponent::PoolManager;

namespace {

// A launcher on a shooter at the origin facing +z, its muzzle 1 m ahead; a
// blast of 50 within 3 m; projectiles of 10 direct damage that fly at 25 m/s
// without gravity.
class Projectiles : public weapons_test::CombatScene {
protected:
    // In pixels, the middle of a 1920 by 1080 screen.
    static constexpr Vec3 kScreenCentre{960.0f, 540.0f, 0.0f};

    void SetUp() override {
        pools = &object("PoolManager").addComponent<PoolManager>();
        GameObject& e = object("Blast");
        // An inactive template takes no part in the scene; the shots work with pooled copies of
        // it.
        e.setActive(false);
        blastTemplate = &e.addComponent<Game::Explosion>();
        shooter = &entity("Shooter", {0, 0, 0}, Game::Faction::Gang);
    }

    // A template of kind P (inactive), with a small sphere body.
    template <class P>
    P& projectile(const std::string& name) {
        GameObject& o = object(name);
        o.setActive(false);
        Rigidbody& body = o.addComponent<Rigidbody>();
        // Without gravity the path is straight, so flight times are simply distance over speed.
        body.setUseGravity(false);
        o.addComponent<SphereCollider>().setRadius(0.1f);
        P& p = o.addComponent<P>();
        p.ExplosionPrefab = Ref<GameObject>(&blastTemplate->gameObject());
        p.ProjectileDamage = 10.0f;
        p.ExplosionDamage = 50.0f;
        p.ExplosionRange = 3.0f;
        // No push from the blast, so bodies stay at the distances the damage sums are based on.
        p.ExplosionForce = 0.0f;
        return p;
    }

    Game::RangeWeaponProjectile& launcher(Game::HitEntity& owner, const Game::Projectile& templ) {
        GameObject& w = owner.gameObject().createChild("Launcher");
        w.createChild("Muzzle").transform().setLocalPosition({0, 0, 1});
        Game::RangeWeaponProjectile& l = w.addComponent<Game::RangeWeaponProjectile>();
        l.Projectile = Ref<GameObject>(&templ.gameObject());
        l.ProjectileSpeedRate = 25.0f;
        // Differs from the template's 10 on purpose of the sums: a flying projectile deals 20,
        // while a shot that strikes without launching one deals 10.
        l.Damage = 20.0f;
        l.AttackDelay = 0.1f;
        l.AttackDistance = 100.0f;
        // Endless reserve still leaves the cartridge counting down, so tests can tell from 99 of
        // 100 that one round was spent.
        l.IsFiniteAmmo = false;
        l.AmmoCartridgeCapacity = 100;
        // 10 frames are 0.2 s, longer than the 0.1 s attack delay, so the first shot is not
        // refused as too early.
        frames(10);
        l.Init();
        return l;
    }
    // Steps until the condition holds or `seconds` have passed; the time it took.
    template <class F>
    float until(F done, float seconds) {
        // The condition is tested before the first frame and once before each later one, so it may
        // also carry per-step work. A timeout is not reported as such: the result is then about
        // `seconds`, and the caller has to check the condition again.
        float t = 0.0f;
        while (!done() && t < seconds) {
            frame();
            t += 0.02f;
        }
        return t;
    }

    PoolManager* pools = nullptr;
    Game::Explosion* blastTemplate = nullptr;
    Game::HitEntity* shooter = nullptr;
};

TEST_F(Projectiles, ARocketFliesStrikesWhatItTouchesExplodesAndGoesBackToItsPool) {
    Game::BallisticProjectile& rocket = projectile<Game::BallisticProjectile>("Rocket");
    Game::RangeWeaponProjectile& gun = launcher(*shooter, rocket);
    Game::HitEntity& target = entity("Target", {0, 0, 10}, Game::Faction::Police, 200.0f);
    Game::HitEntity& bystander = entity("Bystander", {6, 0, 10}, Game::Faction::Police, 200.0f);
    sync();
    gun.Attack(shooter, Vec3{0, 0, 1});
    ASSERT_EQ(pools->ItemInUseCount, 1) << "one rocket in flight";
    // 5 frames at 25 m/s cover 2.5 m of the roughly 9 m between muzzle and target.
    frames(5);
    EXPECT_FLOAT_EQ(target.Health.Current, 200.0f) << "still on its way";
    until([&] { return target.Health.Current < 200.0f; }, 2.0f);
    // The launcher's damage for the direct hit, then the template's blast of 50 at the contact.
    EXPECT_NEAR(target.Health.Current, 200.0f - 20.0f - 50.0f, 2.0f);
    EXPECT_EQ(target.LastHitOwner.get(), shooter);
    EXPECT_FLOAT_EQ(bystander.Health.Current, 200.0f) << "outside the 3 m blast";
    EXPECT_EQ(pools->ItemInUseCount, 0) << "rocket and blast are back";
    // Time for a second strike to show, should the returned rocket or blast still be at work.
    frames(20);
    EXPECT_NEAR(target.Health.Current, 130.0f, 2.0f) << "struck once";
}

TEST_F(Projectiles, ThePlayersSideIsSparedOnlyByThePlayersOwnBallisticShots) {
    struct Case {
        const char* label;
        Game::Faction owner;
        Game::Faction target;
        bool struck;
    };
    const Case cases[] = {
        {"player's rocket on a player-side body", Game::Faction::Player, Game::Faction::Player, false},
        {"NPC's rocket on the player", Game::Faction::Gang, Game::Faction::Player, true},
        {"player's rocket on an NPC", Game::Faction::Player, Game::Faction::Police, true},
    };
    Game::BallisticProjectile& rocket = projectile<Game::BallisticProjectile>("Rocket");
    Game::RangeWeaponProjectile& gun = launcher(*shooter, rocket);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The same launcher serves all cases; what changes is the faction its owner has at the
        // moment of the shot.
        shooter->Faction = c.owner;
        // Off the launcher's axis, where its refusal to fire into friends does not look.
        Game::HitEntity& target = entity("Target", {3, 0, 6}, c.target, 200.0f);
        sync();
        // Moves the last shot far into the past, so the attack delay cannot swallow this one.
        gun.lastAttackTime = -10.0f;
        // The vector from the muzzle at z = 1 to the target at (3, 0, 6). That is about 5.8 m, or
        // 0.23 s of flight, so 40 frames (0.8 s) are ample.
        gun.Attack(shooter, Vec3{3, 0, 5});
        frames(40);
        EXPECT_EQ(target.Health.Current < 200.0f, c.struck);
        EXPECT_EQ(pools->ItemInUseCount, c.struck ? 0 : 1) << "a spared body does not set the rocket off";
        world().destroyNow(target.gameObject());
        // A spared body leaves its rocket flying, which would upset the next case's count.
        // Inactive objects are skipped, since they are the template or already back in the pool.
        for (Game::BallisticProjectile* p : world().findAll<Game::BallisticProjectile>())
            if (p->gameObject().activeInHierarchy()) p->DeInit();
    }
}

TEST_F(Projectiles, AShotAtAWallNearerThanAMetreStrikesAtOnceWithTheTemplatesValues) {
    // The camera looks along +z at the height of the hold point, so the crosshair's line meets the
    // wall straight ahead. The wall's near face is at 1.2 - 0.5 = 0.7 m, inside the 1 m limit.
    crosshairCamera({0, 1, -2}, kScreenCentre);
    Game::BallisticProjectile& rocket = projectile<Game::BallisticProjectile>("Rocket");
    Game::RangeWeaponProjectile& gun = launcher(*shooter, rocket);
    // 0.7 m from the hold point (1 m above the shooter's feet) the shot starts from.
    Game::HitEntity& wallEntity = entity("Wall", {0, 1, 1.2f}, Game::Faction::Police, 200.0f);
    sync();
    gun.Attack(shooter);
    // The template's 10 (not the launcher's 20) and its full blast at the wall.
    EXPECT_NEAR(wallEntity.Health.Current, 200.0f - 10.0f - 50.0f, 1e-3f);
    // The pool has no entry for this template at all, which proves more than a count of zero: a
    // rocket taken and returned would have left one.
    EXPECT_EQ(pools->GetConfig(rocket.gameObject()), nullptr) << "no rocket was taken";
    EXPECT_EQ(pools->ItemInUseCount, 0);
    EXPECT_EQ(gun.ammoInCartridgeCount, 99) << "the round is spent";
}

// The crosshair's shot goes through the crosshair, wherever it stands on the
// screen, not along the camera's axis; without the aiming service nothing flies.
TEST_F(Projectiles, TheCrosshairShotFliesThroughTheCrosshairOfTheAimingService) {
    // The crosshair stands 480 pixels right of the centre, so its ray and the camera's axis part
    // clearly and a shot can hit just one of the two targets.
    Camera& camera = crosshairCamera({0, 1, -2}, {1440, 540, 0});
    Game::BallisticProjectile& rocket = projectile<Game::BallisticProjectile>("Rocket");
    Game::RangeWeaponProjectile& gun = launcher(*shooter, rocket);
    const Ray sight = camera.screenPointToRay({1440, 540, 0});
    ASSERT_GT(sight.direction.x, 0.2f) << "the crosshair stands right of the screen's centre";
    Game::HitEntity& aimedAt = entity("AimedAt", sight.getPoint(12.0f), Game::Faction::Police, 200.0f);
    Game::HitEntity& onAxis = entity("OnTheCameraAxis", {0, 1, 10}, Game::Faction::Police, 200.0f);
    sync();
    gun.Attack(shooter);
    ASSERT_EQ(pools->ItemInUseCount, 1) << "one rocket in flight";
    // Stops at whichever target is hit first, so a shot along the wrong line ends the wait too and
    // fails the checks below.
    until([&] { return aimedAt.Health.Current < 200.0f || onAxis.Health.Current < 200.0f; }, 2.0f);
    EXPECT_LT(aimedAt.Health.Current, 200.0f);
    EXPECT_FLOAT_EQ(onAxis.Health.Current, 200.0f);

    // The blast must be back before the next shot, or the zero expected below would count
    // leftovers of the first.
    until([&] { return pools->ItemInUseCount == 0; }, 1.0f);
    world().destroyNow(aiming->gameObject());
    gun.lastAttackTime = -10.0f;
    gun.Attack(shooter);
    EXPECT_EQ(pools->ItemInUseCount, 0) << "no aiming service, no rocket";
    EXPECT_EQ(gun.ammoInCartridgeCount, 98) << "the round is spent all the same";
}

// Without a muzzle or a camera the aiming service casts nothing: there is no
// aim point, so no blast goes off at the shooter's own feet.
TEST_F(Projectiles, ACrosshairShotWithNothingToAimWithSetsNothingOff) {
    struct Case {
        const char* label;
        bool camera;
        bool muzzle;
    };
    // The order matters: the camera made for the second case stays in the scene, so the case
    // without a camera has to run first.
    const Case cases[] = {{"no camera", false, true}, {"no muzzle", true, false}};
    Game::BallisticProjectile& rocket = projectile<Game::BallisticProjectile>("Rocket");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.camera) crosshairCamera({0, 1, -2}, kScreenCentre);
        Game::RangeWeaponProjectile& gun = launcher(*shooter, rocket);
        // Cleared after launcher() has run Init, so the weapon is fully set up and lacks nothing
        // but its muzzle.
        if (!c.muzzle) gun.Muzzle = nullptr;
        gun.Attack(shooter);
        frames(5);
        EXPECT_EQ(gun.ammoInCartridgeCount, 99) << "the round is spent";
        EXPECT_EQ(pools->ItemInUseCount, 0);
        EXPECT_FLOAT_EQ(shooter->Health.Current, 100.0f);
        // Takes the launcher off the shooter, so the next case starts with a fresh one and a full
        // cartridge.
        world().destroyNow(gun.gameObject());
    }
}

// The registry's alarm is throttled per disturber, so a second alarm right
// after one shows whether the first came through.
bool alarmedRecently(Game::HitEntity& disturber) {
    // A refused alarm means an earlier one was accepted a moment ago, hence the negation. Asking
    // raises an alarm itself when none was recent, so ask once per disturber; a second question
    // would be answered with true regardless of the shot.
    return !Game::EntityManager::Instance().OverallAlarm(&disturber, nullptr, Vec3::zero(), 1.0f);
}

TEST_F(Projectiles, EveryShotFormOfThePlayersLauncherRaisesTheShotAlarm) {
    crosshairCamera({0, 1, -2}, kScreenCentre);
    Game::BallisticProjectile& rocket = projectile<Game::BallisticProjectile>("Rocket");
    Game::HomingProjectile& missile = projectile<Game::HomingProjectile>("Missile");
    // One target serves all the cases, so it has far more health than the shots can take.
    Game::HitEntity& target = entity("Target", {0, 0, 30}, Game::Faction::Police, 1.0e6f);
    using Shot = void (*)(Game::RangeWeaponProjectile&, Game::HitEntity&, Game::HitEntity&);
    struct Case {
        const char* label;
        bool player;
        const Game::Projectile* templ;
        // A plain function pointer: the lambdas below capture nothing and get the launcher, the
        // owner and the target as arguments.
        Shot shoot;
    };
    // The first four cases use the four attack overloads, since a form that skipped the alarm
    // would go unnoticed if just one were tried. The last one is the counterexample: an NPC fires
    // and no alarm follows.
    const Case cases[] = {
        {"through the crosshair", true, &rocket,
         [](Game::RangeWeaponProjectile& l, Game::HitEntity& owner, Game::HitEntity&) { l.Attack(&owner); }},
        {"along a direction", true, &rocket,
         [](Game::RangeWeaponProjectile& l, Game::HitEntity& owner, Game::HitEntity&) {
             l.Attack(&owner, Vec3{0, 0, 1});
         }},
        {"homing at a point", true, &missile,
         [](Game::RangeWeaponProjectile& l, Game::HitEntity& owner, Game::HitEntity&) {
             l.HomingAttack(&owner, Vec3{0, 0, 20});
         }},
        {"homing at an entity", true, &missile,
         [](Game::RangeWeaponProjectile& l, Game::HitEntity& owner, Game::HitEntity& t) {
             l.HomingAttack(&owner, &t);
         }},
        {"an NPC's launcher", false, &rocket,
         [](Game::RangeWeaponProjectile& l, Game::HitEntity& owner, Game::HitEntity&) {
             l.Attack(&owner, Vec3{0, 0, 1});
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A shooter of its own each time: the alarm of one is throttled for 2 s.
        GameObject& o = object("Shooter" + std::to_string(n++));
        Game::HitEntity* owner = nullptr;
        if (c.player) {
            Game::Player& p = o.addComponent<Game::Player>();
            p.Faction = Game::Faction::Player;
            owner = &p;
        } else {
            owner = &o.addComponent<Game::HitEntity>();
            owner->Faction = Game::Faction::Gang;
        }
        Game::RangeWeaponProjectile& gun = launcher(*owner, *c.templ);
        // Set here because launcher() leaves the range alone, and the alarm depends on the weapon
        // having one.
        gun.ShootAlarmRange = 15.0f;
        c.shoot(gun, *owner, target);
        // Checked before the alarm: a shot that was refused would also raise none and could pass
        // for the silent NPC.
        EXPECT_EQ(gun.ammoInCartridgeCount, 99) << "the shot was fired";
        EXPECT_EQ(alarmedRecently(*owner), c.player);
        world().destroyNow(o);
    }
}

TEST_F(Projectiles, AVehicleMountedLauncherAddsTheVehiclesVelocityToEachLaunch) {
    Game::BallisticProjectile& rocket = projectile<Game::BallisticProjectile>("Rocket");
    Game::RangeWeaponProjectile& gun = launcher(*shooter, rocket);
    GameObject& car = object("Car");
    // High above the shooter, so the car is out of the rocket's way; it lends its velocity and
    // nothing else.
    car.transform().setPosition({0, 20, 0});
    Rigidbody& carBody = car.addComponent<Rigidbody>();
    carBody.setUseGravity(false);
    car.addComponent<BoxCollider>();
    gun.BaseRigidbody = Ref<Rigidbody>(&carBody);
    gun.CurveRate = 0.2f;
    carBody.setVelocity({20, 0, 0});
    sync();
    // The direction has length 2, yet the z speed expected below is 25 and not 50, so its length
    // must not scale the launch. The sum is (20, 0, 0) from the car, 25 forward and 25 x 0.2 = 5
    // upward.
    gun.Attack(shooter, Vec3{0, 0, 2});
    frame();
    Game::BallisticProjectile* flying = nullptr;
    // The template is a projectile of the same type but inactive, so the active one is the rocket
    // in flight.
    for (Game::BallisticProjectile* p : world().findAll<Game::BallisticProjectile>())
        if (p->gameObject().activeInHierarchy()) flying = p;
    ASSERT_NE(flying, nullptr);
    const Vec3 v = flying->gameObject().get<Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, 20.0f, 1e-3f);
    EXPECT_NEAR(v.y, 25.0f * 0.2f, 1e-3f) << "the upward share";
    EXPECT_NEAR(v.z, 25.0f, 1e-3f);
}

TEST_F(Projectiles, OnlyTheBallisticBlastGrowsWithThePlayersExplosionStats) {
    Game::UpgradeList list;
    Game::StatsMas damage;
    damage.stat = Game::StatsList::ExplosionDamageMult;
    // With this factor a blast of 50 becomes 75, and the direct 20 is left as it is.
    damage.values = {1.5f};
    Game::StatsMas force;
    force.stat = Game::StatsList::ExplosionForceMult;
    force.values = {1.0f};
    list.m_Details.items = {damage, force};
    GameObject& o = object("Hero");
    Game::Player& hero = o.addComponent<Game::Player>();
    hero.Faction = Game::Faction::Player;
    hero.stats.upgradeValues = Ref<Game::UpgradeList>(&list);

    GameObject& areaTemplate = object("Area");
    areaTemplate.setActive(false);
    areaTemplate.addComponent<SphereCollider>();
    areaTemplate.addComponent<Game::EffectArea>().EffectDuration = 1.0f;
    Game::EffectAreaProjectile& grenade = projectile<Game::EffectAreaProjectile>("Grenade");
    grenade.AreaEffectPrefab = Ref<GameObject>(&areaTemplate);
    struct Case {
        const char* label;
        Game::Projectile* templ;
        float blast;
    };
    // All three templates carry the same blast of 50 and are fired by the same player, so a
    // difference in damage can come just from the kind of projectile.
    const Case cases[] = {
        {"ballistic", &projectile<Game::BallisticProjectile>("Rocket"), 75.0f},
        {"homing in its simple mode", &projectile<Game::HomingProjectile>("Missile"), 50.0f},
        {"effect area", &grenade, 50.0f},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject& holder = o.createChild("Holder" + std::to_string(n));
        // Lanes 20 m apart keep a 3 m blast in one lane away from the targets in the others.
        holder.transform().setLocalPosition({static_cast<float>(n) * 20.0f, 0, 0});
        Game::HitEntity& target =
            entity("Target" + std::to_string(n), {static_cast<float>(n) * 20.0f, 0, 8}, Game::Faction::Police, 500.0f);
        ++n;
        GameObject& w = holder.createChild("Launcher");
        w.createChild("Muzzle").transform().setLocalPosition({0, 0, 1});
        Game::RangeWeaponProjectile& gun = w.addComponent<Game::RangeWeaponProjectile>();
        gun.Projectile = Ref<GameObject>(&c.templ->gameObject());
        gun.ProjectileSpeedRate = 25.0f;
        gun.Damage = 20.0f;
        gun.AttackDistance = 100.0f;
        gun.IsFiniteAmmo = false;
        gun.AmmoCartridgeCapacity = 10;
        // AttackDelay is not set on these launchers, unlike in launcher(), so the wait before the
        // first shot is a longer 1.2 s.
        frames(60);
        gun.Init();
        gun.Attack(&hero, Vec3{0, 0, 1});
        until([&] { return target.Health.Current < 500.0f; }, 2.0f);
        // Expected losses are 20 + 75 = 95 for the ballistic kind and 20 + 50 = 70 for the others.
        // The tolerance of 2.5 allows for the blast's falloff and is far below the gap of 25.
        EXPECT_NEAR(500.0f - target.Health.Current, 20.0f + c.blast, 2.5f);
    }
}

TEST_F(Projectiles, AHomingMissileCorrectsTowardsItsTargetEveryStepAndArrivesOnTime) {
    struct Case {
        const char* label;
        float sideSpeed;  // m/s of the target across the missile's path
    };
    for (const Case& c : {Case{"standing target", 0.0f}, Case{"target moving sideways", 3.0f}}) {
        SCOPED_TRACE(c.label);
        Game::HomingProjectile& missile = projectile<Game::HomingProjectile>("Missile");
        // Counted from the muzzle at z = 1, which puts the waypoint at z = 3.
        missile.FirstPoint = {0, 0, 2};
        missile.Speed = 10.0f;
        Game::RangeWeaponProjectile& gun = launcher(*shooter, missile);
        // The waypoint is at z = 3; the target's near face 30 m beyond it.
        Game::HitEntity& target = entity("Target", {0, 0, 33.5f}, Game::Faction::Police, 500.0f);
        sync();
        gun.HomingAttack(shooter, &target);
        // The condition also moves the target, 3 x 0.02 = 0.06 m per step. Over some 3 s that adds
        // up to about 9 m, so a missile that took its aim just once would miss.
        const float took = until(
            [&] {
                Vec3 p = target.transform().position();
                p.x += c.sideSpeed * 0.02f;
                target.transform().setPosition(p);
                return target.Health.Current < 500.0f;
            },
            5.0f);
        EXPECT_LT(target.Health.Current, 500.0f);
        // The arrival time is checked for the standing target alone, as the moving one has no
        // fixed path length.
        if (c.sideSpeed == 0.0f) {
            EXPECT_NEAR(took, 0.2f + 2.95f, 0.15f) << "0.2 s to the waypoint, then 30 m at 10 m/s";
        }
        EXPECT_EQ(pools->ItemInUseCount, 0);
        // Removed at once, so the next case does not meet this target in its path or fire from a
        // second launcher.
        world().destroyNow(target.gameObject());
        world().destroyNow(gun.gameObject());
        sync();
    }
}

TEST_F(Projectiles, AHomingMissileAtAPositionBurstsOnArrivalAndGoesBack) {
    Game::HomingProjectile& missile = projectile<Game::HomingProjectile>("Missile");
    // The path first rises 2 m from the muzzle and then turns to the given point.
    missile.FirstPoint = {0, 2, 0};
    Game::RangeWeaponProjectile& gun = launcher(*shooter, missile);
    Game::HitEntity& near = entity("Near", {0, 0, 13}, Game::Faction::Police, 200.0f);  // 1.5 m from the point
    sync();
    gun.HomingAttack(shooter, Vec3{0, 0, 11});
    // This also ends at once if nothing was launched; the health check below rules that out, since
    // it needs a blast.
    until([&] { return pools->ItemInUseCount == 0; }, 3.0f);
    EXPECT_EQ(pools->ItemInUseCount, 0) << "it does not stay at its point";
    // The missile touches no one, so there is no direct damage. The near face at z = 12.5 is 1.5 m
    // from the burst, half the 3 m range, and the blast gives half of 50: 200 falls to 175.
    EXPECT_NEAR(near.Health.Current, 200.0f - 50.0f * (1.0f - 1.5f / 3.0f), 0.5f);
}

TEST_F(Projectiles, AHomingShotAtItsOwnOwnerSpendsTheRoundAndLaunchesNothing) {
    Game::HomingProjectile& missile = projectile<Game::HomingProjectile>("Missile");
    Game::RangeWeaponProjectile& gun = launcher(*shooter, missile);
    // The owner is passed as its own target. The round is taken from the cartridge, 100 to 99, but
    // no missile leaves the pool.
    gun.HomingAttack(shooter, shooter);
    EXPECT_EQ(gun.ammoInCartridgeCount, 99);
    EXPECT_EQ(pools->ItemInUseCount, 0);
}

TEST_F(Projectiles, AGrenadeLeavesAnAreaForItsOwnerThatGoesBackAfterItsDurationAndTheDelay) {
    GameObject& areaTemplate = object("Fire");
    areaTemplate.setActive(false);
    areaTemplate.addComponent<SphereCollider>().setRadius(2.0f);
    Game::EffectArea& fire = areaTemplate.addComponent<Game::EffectArea>();
    fire.EffectDuration = 2.0f;
    // Keeps the wall out of the area's list, although the area starts right at its face.
    fire.AffectedLayers = LayerMask::only(weapons_test::kCharacterLayer);
    Game::EffectAreaProjectile& grenade = projectile<Game::EffectAreaProjectile>("Grenade");
    grenade.AreaEffectPrefab = Ref<GameObject>(&areaTemplate);
    grenade.ReturnToPoolDelay = 1.0f;
    Game::RangeWeaponProjectile& gun = launcher(*shooter, grenade);
    // Centred at z = 9 and 2 m thick, so its near face is at z = 8, where the area is expected.
    wall({0, 0, 9}, {6, 6, 2});  // thick enough that the grenade cannot pass its face by far
    // Beside the flight path, so the grenade passes it, but about 1.8 m from the point of impact:
    // within the blast's 3 m and the area's 2 m.
    Game::HitEntity& close = entity("Close", {1.5f, 0, 7}, Game::Faction::Police, 500.0f);
    sync();
    gun.Attack(shooter, Vec3{0, 0, 1});
    until([&] { return close.Health.Current < 500.0f; }, 2.0f);
    EXPECT_LT(close.Health.Current, 500.0f) << "the blast";
    Game::EffectArea* area = nullptr;
    // Finds the pooled copy; the template has the same component but is inactive.
    for (Game::EffectArea* a : world().findAll<Game::EffectArea>())
        if (a->gameObject().activeInHierarchy()) area = a;
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->IsActive());
    EXPECT_EQ(area->areaInitiator.get(), shooter);
    EXPECT_NEAR(area->transform().position().z, 8.0f, 0.6f) << "where the grenade struck";
    ASSERT_EQ(area->affectedColliders.size(), 1u);
    EXPECT_EQ(area->affectedColliders[0].get(), close.gameObject().get<Collider>());
    // More than the 2 s duration and less than the 3 s at which the delay ends as well, so the
    // area is seen spent but not yet returned.
    frames(105);  // 2.1 s
    EXPECT_FALSE(area->IsActive()) << "its duration is over";
    EXPECT_TRUE(area->gameObject().activeInHierarchy()) << "it stays for the delay";
    // Brings the total to 155 frames or 3.1 s, past duration and delay together.
    frames(50);
    EXPECT_FALSE(area->gameObject().activeInHierarchy());
    EXPECT_EQ(pools->ItemInUseCount, 0);
}

TEST_F(Projectiles, TheDetachedSmokeTrailFollowsTheRocketAndLingersAfterIt) {
    GameObject& smoke = object("Smoke");
    smoke.setActive(false);
    smoke.addComponent<ParticleSystem>();
    Game::BallisticProjectile& rocket = projectile<Game::BallisticProjectile>("Rocket");
    rocket.DetachedTrail = Ref<GameObject>(&smoke);
    // Counts from the moment the trail is left behind, not from the launch.
    rocket.DetachedTrailLifeTime = 1.0f;
    Game::RangeWeaponProjectile& gun = launcher(*shooter, rocket);
    wall({0, 0, 6}, {4, 4, 0.5f});
    sync();
    gun.Attack(shooter, Vec3{0, 0, 1});
    ParticleSystem* trail = nullptr;
    for (ParticleSystem* p : world().findAll<ParticleSystem>())
        if (p->gameObject().activeInHierarchy()) trail = p;
    ASSERT_NE(trail, nullptr);
    // In flight the trail hangs on a parent and so moves along with it.
    ASSERT_NE(trail->transform().parent(), nullptr);
    EXPECT_TRUE(trail->emission.enabled);
    // Rocket and blast are back at this point, and the trail is the one item still out.
    until([&] { return pools->ItemInUseCount == 1; }, 2.0f);  // the rocket went back, the trail is left
    EXPECT_EQ(trail->transform().parent(), nullptr) << "left behind where the rocket ended";
    // No new smoke is made after the strike, while the object stays active so that the smoke
    // already in the air can fade.
    EXPECT_FALSE(trail->emission.enabled);
    EXPECT_TRUE(trail->gameObject().activeInHierarchy());
    // 55 frames are 1.1 s, just over the trail's lifetime of 1 s.
    frames(55);
    EXPECT_FALSE(trail->gameObject().activeInHierarchy()) << "back in its pool after its lifetime";
    EXPECT_EQ(pools->ItemInUseCount, 0);
}

}  // namespace
