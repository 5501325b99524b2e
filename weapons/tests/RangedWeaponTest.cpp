/*
 * Checks the plain ranged weapon from start to putting away: default tuning, loading, the delay
 * between shots, choice of victim, scatter, reloads and refusal to fire at friends. The fixture
 * arms a Gang shooter with a started and initialised pistol and records its damage and attack
 * events, and the tests compare those records with the weapon's counts. Bodies added to the scene
 * are followed by sync() before a shot or a line-of-fire query. Tests that fire several times in a
 * row set lastAttackTime back instead of waiting, and clear the records between cases.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.hpp"
#include "player/body/Player.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "weapons/ranged/RangedWeapon.hpp"
#include "weapons/tests/WeaponsFixture.hpp"

using namespace engine;
using Game::RangedAttackState;

namespace {

// One damage event as the weapon reported it. The victim is a bare pointer, so it may be followed
// only while that entity lives; the loops clear the list before each new shot.
struct Hit {
    Game::HitEntity* victim;
    Vec3 pos;
    // The last argument of the event, which carries the weapon's DefenceIgnorence (0.25 in this
    // fixture).
    float reduction;
};

// Keeps two separate records, because an attack can be performed without hurting anyone and a
// single attack can hurt several times.
class RangedWeapons : public weapons_test::CombatScene {
protected:
    // A shooter of the Gang at the origin facing +z with a pistol in hand.
    void SetUp() override {
        shooter = &entity("Shooter", {0, 0, 0}, Game::Faction::Gang);
        GameObject& w = shooter->gameObject().createChild("Pistol");
        w.createChild("Muzzle").transform().setLocalPosition({0, 0, 0.6f});
        gun = &w.addComponent<Game::RangedWeapon>();
        gun->Damage = 10.0f;
        gun->AttackDelay = 0.5f;
        gun->AttackDistance = 50.0f;
        gun->DefenceIgnorence = 0.25f;
        gun->AmmoCartridgeCapacity = 10;
        gun->AmmoOutOfCartridgeCount = 20;
        later(1.0f);  // starts the weapon; the clock is past the first attack delay
        // Runs after the start and the tuning, since it loads the empty magazine from the reserve:
        // 10 of the 20 rounds go in and 10 remain.
        gun->Init();
        gun->InflictDamageEvent.add([this](Game::Weapon*, Game::HitEntity*, Game::HitEntity* v, Vec3 p, Vec3, float r) {
            hits.push_back({v, p, r});
        });
        // Counts performed attacks whether or not they hit, which tells a refused shot from a
        // miss.
        gun->PerformAttackEvent.add([this](Game::Weapon*) { ++attacks; });
    }
    // Rounds to whole frames of 0.02 s, so 0.5 s is 25 frames.
    void later(float seconds) { frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    Game::HitEntity* shooter = nullptr;
    Game::RangedWeapon* gun = nullptr;
    std::vector<Hit> hits;
    int attacks = 0;
};

TEST_F(RangedWeapons, StartFillsMissingTuningByArchetype) {
    // The main camera must exist before the weapons start, because its far plane becomes the reach
    // of a ranged weapon that has none.
    Camera& cam = object("Camera").addComponent<Camera>();
    cam.farClipPlane = 321.0f;
    cam.isMain = true;
    Game::RangedWeapon& bare = object("Bare").addComponent<Game::RangedWeapon>();
    bare.Archetype =
        Game::WeaponArchetype::Melee;  // as authored: the reach rule sees it before the weapon forces Ranged
    Game::RangedWeapon& ranged = object("Ranged").addComponent<Game::RangedWeapon>();
    // Both weapons start in this frame. The Melee one gets a reach of 1 m, the other the camera's
    // 321 m.
    frame();
    EXPECT_FLOAT_EQ(bare.AttackDistance, 1.0f);
    EXPECT_EQ(bare.Archetype, Game::WeaponArchetype::Ranged);
    EXPECT_FLOAT_EQ(ranged.AttackDistance, 321.0f);
    EXPECT_FLOAT_EQ(ranged.Damage, 1.0f);
    EXPECT_FLOAT_EQ(ranged.AttackDelay, 1.0f);
    // Neither weapon was given a Muzzle child. That is logged as an error but does not stop the
    // rest of the start.
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "Can't find Muzzle"));
}

// Checks the state left by SetUp. The pistol is a child object without a HitEntity of its own, so
// the owner has to be found by going up the hierarchy.
TEST_F(RangedWeapons, InitTakesTheNearestEntityAboveAndReloadsAnEmptyMagazine) {
    EXPECT_EQ(gun->WeaponOwner(), shooter);
    EXPECT_EQ(gun->ammoInCartridgeCount, 10);
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 10);
    EXPECT_EQ(gun->AmmoCountText(), "10 / 10");
}

// Both enemies stand on the ray. The near one's front face is at 5 - 0.5 = 4.5, and the ray must
// end there without reaching the second.
TEST_F(RangedWeapons, AShotHitsTheFirstEnemyOnItsRayOnceWithTheWeaponsReduction) {
    Game::HitEntity& near = entity("Near", {0, 0, 5}, Game::Faction::Police);
    entity("Far", {0, 0, 10}, Game::Faction::Police);
    sync();
    gun->Attack(shooter, Vec3{0, 0, 1});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].victim, &near);
    EXPECT_NEAR(hits[0].pos.z, 4.5f, 1e-3f);
    EXPECT_FLOAT_EQ(hits[0].reduction, 0.25f);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(gun->ammoInCartridgeCount, 9);
    EXPECT_NEAR(gun->LastHitPosition.z, 4.5f, 1e-3f);
}

TEST_F(RangedWeapons, FriendsDeadBodiesWallsAndMissesTakeNoDamage) {
    struct Case {
        const char* label;
        Game::Faction faction;
        bool dead;
        bool wallInFront;
    };
    // Each row has one reason for doing no damage, so a failure points at a single rule.
    const Case cases[] = {
        {"same faction", Game::Faction::Gang, false, false},
        {"dead enemy", Game::Faction::Police, true, false},
        {"enemy behind a wall", Game::Faction::Police, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Game::HitEntity& target = entity("Target", {0, 0, 6}, c.faction);
        target.Dead = c.dead;
        GameObject* w = c.wallInFront ? &wall({0, 0, 3}, {4, 4, 0.2f}) : nullptr;
        sync();
        hits.clear();
        // Puts the last attack more than ten seconds into the past, so AttackDelay can't be what
        // keeps the target unhurt.
        gun->lastAttackTime = -10.0f;
        gun->Attack(shooter, Vec3{0, 0, 1});
        EXPECT_TRUE(hits.empty());
        // Removed at once, so the next case doesn't find this body on its line of fire. The wall
        // below goes for the same reason.
        world().destroyNow(target.gameObject());
        if (w) world().destroyNow(*w);
    }
    // The line is now empty. This and the three cases use at most four of the ten rounds, so no
    // reload gets in the way.
    sync();
    hits.clear();
    gun->lastAttackTime = -10.0f;
    gun->Attack(shooter, Vec3{0, 0, 1});
    EXPECT_TRUE(hits.empty());
    // The margin of 0.7 covers the muzzle's offset of 0.6 m, whichever end the reach is counted
    // from.
    EXPECT_NEAR(gun->LastHitPosition.z, 50.0f, 0.7f) << "a miss ends at the far end of the ray";
}

TEST_F(RangedWeapons, TwoShotsWithinTheDelayPerformOnlyTheFirst) {
    entity("Enemy", {0, 0, 5}, Game::Faction::Police);
    sync();
    gun->Attack(shooter, Vec3{0, 0, 1});
    // 0.2 s is inside the delay of 0.5 s, so the next call must do nothing.
    later(0.2f);
    gun->Attack(shooter, Vec3{0, 0, 1});
    EXPECT_EQ(attacks, 1);
    // Now 0.6 s after the first shot but only 0.4 s after the refused one. The shot succeeds, so a
    // refused attempt must not restart the delay.
    later(0.4f);
    gun->Attack(shooter, Vec3{0, 0, 1});
    EXPECT_EQ(attacks, 2);
    EXPECT_EQ(hits.size(), 2u);
}

TEST_F(RangedWeapons, AShotgunSpendsOneShellForAllItsPellets) {
    gun->RangedWeaponType = Game::RangedWeaponType::Shotgun;
    gun->ShotgunBulletsCount = 8;
    entity("Enemy", {0, 0, 5}, Game::Faction::Police);
    sync();
    gun->Attack(shooter, Vec3{0, 0, 1});
    EXPECT_EQ(attacks, 1);
    // Each pellet raises its own damage event, while the attack event and the ammunition count
    // move once per shell: 10 becomes 9.
    EXPECT_EQ(hits.size(), 8u);
    EXPECT_EQ(gun->ammoInCartridgeCount, 9);
}

TEST_F(RangedWeapons, ScatterStaysInsideTheCone) {
    gun->ScatterAngle = 10.0f;
    // The angle is changed after the weapon has started, so the start is run again for it to take
    // effect.
    gun->onStart();
    // Scatter is an offset added to a forward vector of length 1, so an angle of 10 degrees allows
    // at most tan 10, about 0.176.
    const float maxTan = std::tan(10.0f * kDeg2Rad);
    // Guards against an empty success: a scatter that was always zero would pass the bounds too.
    bool anyOff = false;
    for (int i = 0; i < 200; ++i) {
        const Vec3 s = gun->GetScatterVector();
        EXPECT_LE(s.magnitude(), maxTan + 1e-5f);
        EXPECT_NEAR(s.z, 0.0f, 1e-5f) << "scatter lies in the muzzle's up-right plane";
        anyOff = anyOff || s.magnitude() > 1e-4f;
    }
    EXPECT_TRUE(anyOff);
}

TEST_F(RangedWeapons, ReloadsDrawFromTheReserve) {
    struct Case {
        int magazine, capacity, reserve;
        bool finite;
        int magazineAfter, reserveAfter;
        const char* text;
    };
    // Row one has room for 7 but only 4 in reserve, so 3 + 4 = 7 and nothing is left. Row two
    // takes 10 of 25. With endless ammunition the magazine fills from an empty reserve and the
    // text omits the reserve. A negative reserve gives nothing and stays as it was.
    const Case cases[] = {
        {3, 10, 4, true, 7, 0, "7 / 0"},
        {0, 10, 25, true, 10, 15, "10 / 15"},
        {2, 6, 0, false, 6, 0, "6"},
        {1, 6, -3, true, 1, -3, "1 / -3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magazine * 100 + c.reserve);
        gun->ammoInCartridgeCount = c.magazine;
        gun->AmmoCartridgeCapacity = c.capacity;
        gun->AmmoOutOfCartridgeCount = c.reserve;
        gun->IsFiniteAmmo = c.finite;
        // Enters the reload even when the reserve has nothing to give; the counts are settled when
        // it ends.
        gun->RechargeCall();
        EXPECT_TRUE(gun->IsRecharging);
        EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Recharge);
        // The reload is still running at 0.9 s and over by 1.1 s, which brackets RechargeDelay.
        later(0.9f);
        EXPECT_TRUE(gun->IsRecharging) << "the reload lasts RechargeDelay";
        later(0.2f);
        EXPECT_FALSE(gun->IsRecharging);
        EXPECT_EQ(gun->ammoInCartridgeCount, c.magazineAfter);
        EXPECT_EQ(gun->AmmoOutOfCartridgeCount, c.reserveAfter);
        EXPECT_EQ(gun->AmmoCountText(), c.text);
    }
}

TEST_F(RangedWeapons, AnEmptyWeaponWithNoReserveNeverShoots) {
    gun->ammoInCartridgeCount = 0;
    gun->AmmoOutOfCartridgeCount = 0;
    entity("Enemy", {0, 0, 5}, Game::Faction::Police);
    sync();
    // With nothing to load the query answers Idle and starts no reload; otherwise the weapon would
    // go on reloading for nothing.
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Idle);
    gun->Attack(shooter, Vec3{0, 0, 1});
    EXPECT_EQ(attacks, 0);
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(gun->IsRecharging);
}

TEST_F(RangedWeapons, AnEmptyMagazineSeenByTheStateQueryStartsAReload) {
    gun->ammoInCartridgeCount = 0;
    // The query has a side effect: finding the magazine empty and 10 rounds in reserve, it begins
    // the reload itself. Code that merely polls the state therefore also keeps the weapon loaded.
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Recharge);
    later(1.1f);
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Shoot);
}

TEST_F(RangedWeapons, PuttingAwayReturnsTheMagazineOrFinishesAReload) {
    // The 10 loaded rounds join the 10 in reserve, so no round is lost by putting the weapon away.
    gun->DeInit();
    EXPECT_EQ(gun->ammoInCartridgeCount, 0);
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 20) << "the magazine went back into the reserve";
    gun->ammoInCartridgeCount = 2;
    gun->AmmoOutOfCartridgeCount = 18;
    gun->RechargeCall();
    // Deactivation completes the reload at once: 8 rounds move, giving 10 and 10 from 2 and 18.
    gun->gameObject().setActive(false);  // switched away mid-reload
    EXPECT_FALSE(gun->IsRecharging);
    EXPECT_EQ(gun->ammoInCartridgeCount, 10);
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 10);
    // Longer than a whole reload, so a leftover timer would have shown itself by now.
    later(1.5f);
    EXPECT_EQ(gun->ammoInCartridgeCount, 10) << "the stopped reload adds nothing later";
}

TEST_F(RangedWeapons, AFriendOnTheLineOfFireStopsTheShooting) {
    entity("Friend", {0, 0, 4}, Game::Faction::Gang);
    sync();
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::ShootInFriendly);
    // Attack makes the friend check on its own, so a caller that ignores the state still can't
    // fire.
    gun->Attack(shooter, Vec3{0, 0, 1});
    EXPECT_EQ(attacks, 0);
}

TEST_F(RangedWeapons, AShotAtAVictimAimsAtItsAimPoint) {
    // Placed 3 m to the side, off the shooter's forward line, so it is struck only if the
    // direction is taken from the victim.
    Game::HitEntity& enemy = entity("Enemy", {3, 0, 8}, Game::Faction::Police);
    sync();
    gun->Attack(shooter, &enemy);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].victim, &enemy);
    // Lifts the delay, so the missing victim is the one reason left for the refusal below.
    gun->lastAttackTime = -10.0f;
    // The cast picks the overload that takes a victim rather than a direction.
    gun->Attack(shooter, static_cast<Game::HitEntity*>(nullptr));
    EXPECT_EQ(attacks, 1) << "no victim, no shot";
}

// The shots of NPCs and vehicle guns are cast by the aiming service: from
// the muzzle, or without one from the hold point 1 m above the owner's feet,
// on the service's shooting layers only.
TEST_F(RangedWeapons, DirectionShotsAreCastByTheAimingServiceOnItsShootingLayers) {
    const LayerMask characters = LayerMask::only(weapons_test::kCharacterLayer);
    const LayerMask walls = LayerMask::only(0);
    struct Case {
        const char* label;
        bool muzzle;
        LayerMask shootingLayers;
        bool wallInFront;
        Vec3 enemyAt;
        bool hit;
    };
    // The hold-point rows form a pair: a ray at height 1 strikes the enemy centred at height 1 and
    // passes over the one at height 0. The last two rows show that the mask works both ways,
    // letting the ray through a wall and also through an enemy.
    const Case cases[] = {
        {"from the muzzle", true, LayerMask{}, false, {0, 0, 6}, true},
        {"without a muzzle, from the hold point", false, LayerMask{}, false, {0, 1, 6}, true},
        {"without a muzzle, not from the feet", false, LayerMask{}, false, {0, 0, 6}, false},
        {"through a wall off the shooting layers", true, characters, true, {0, 0, 6}, true},
        {"past an enemy off the shooting layers", true, walls, false, {0, 0, 6}, false},
    };
    // Remembered because the loop clears gun->Muzzle in some cases and must put it back in others.
    Transform* muzzle = gun->Muzzle.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        gun->Muzzle = Ref<Transform>(c.muzzle ? muzzle : nullptr);
        aiming->ShootingLayerMask = c.shootingLayers;
        Game::HitEntity& enemy = entity("Enemy", c.enemyAt, Game::Faction::Police);
        GameObject* w = c.wallInFront ? &wall({0, 0, 3}, {4, 4, 0.2f}) : nullptr;
        sync();
        hits.clear();
        gun->lastAttackTime = -10.0f;
        gun->Attack(shooter, Vec3{0, 0, 1});
        // The attack counts as performed in every row, even where nobody is hit.
        EXPECT_EQ(attacks, 1);
        attacks = 0;
        // Stops the test on a wrong count, so hits[0] below is read only when it exists.
        ASSERT_EQ(hits.size(), c.hit ? 1u : 0u);
        if (c.hit) {
            EXPECT_EQ(hits[0].victim, &enemy);
        }
        world().destroyNow(enemy.gameObject());
        if (w) world().destroyNow(*w);
    }
}

// A shot that strikes a vehicle goes on 4 m to the people in it or right behind it.
TEST_F(RangedWeapons, AShotAtAVehicleStrikesThePersonRightBehindIt) {
    struct Case {
        float behind;  // metres from the vehicle's struck face to the person's
        bool person;
    };
    // The car is 2 m deep around z = 6, so its struck face is at 5. The person's near face is then
    // at 8, within the 4 m, or at 10, beyond it.
    for (const Case& c : {Case{3.0f, true}, Case{5.0f, false}}) {
        SCOPED_TRACE(c.behind);
        GameObject& car = object("Car");
        car.transform().setPosition({0, 0, 6});
        car.addComponent<BoxCollider>().setSize({2, 2, 2});
        Game::VehicleStatus& status = car.addComponent<Game::VehicleStatus>();
        status.Faction = Game::Faction::Police;
        status.Health.Max = status.Health.Current = 100.0f;
        // The extra 0.5 is half the person's depth, which turns the distance to the near face into
        // a position for the centre.
        Game::HitEntity& person = entity("Person", {0, 0, 5.0f + c.behind + 0.5f}, Game::Faction::Police);
        sync();
        hits.clear();
        gun->lastAttackTime = -10.0f;
        gun->Attack(shooter, Vec3{0, 0, 1});
        // One hit in both cases: the person is reported in place of the vehicle, not in addition
        // to it.
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].victim, c.person ? static_cast<Game::HitEntity*>(&person) : &status);
        EXPECT_NEAR(hits[0].pos.z, c.person ? 5.0f + c.behind : 5.0f, 1e-3f);
        world().destroyNow(car);
        world().destroyNow(person.gameObject());
    }
}

TEST_F(RangedWeapons, WithoutTheAimingServiceTheShotIsSpentUnfired) {
    Game::HitEntity& enemy = entity("Enemy", {0, 0, 5}, Game::Faction::Police);
    // Removed after SetUp, so the weapon has started and loaded normally and lacks the service
    // only when it fires.
    world().destroyNow(aiming->gameObject());
    sync();
    gun->Attack(shooter, &enemy);
    // The attack event and the spent round don't depend on the cast, so neither proves that a ray
    // was fired.
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(gun->ammoInCartridgeCount, 9) << "the round is spent";
    EXPECT_TRUE(hits.empty());
}

// The player's refusal to fire into friends looks along the camera's ray
// through the crosshair's rest point, wherever that stands on the screen.
TEST_F(RangedWeapons, ThePlayersFriendlyFireTestLooksThroughTheCrosshairsRestPoint) {
    Camera& camera = crosshairCamera({0, 1, -2}, {1440, 540, 0});
    const Ray sight = camera.screenPointToRay({1440, 540, 0});
    // If the rest point lay on the camera's axis, both cases below would look along the same line
    // and prove nothing.
    ASSERT_GT(sight.direction.x, 0.2f) << "the rest point lies right of the screen's centre";
    GameObject& o = object("Hero");
    Game::Player& hero = o.addComponent<Game::Player>();
    hero.Faction = Game::Faction::Player;
    GameObject& w = o.createChild("Rifle");
    // At height 1, level with the camera, so the second friend stands straight ahead of the muzzle
    // as well as on the camera's axis. The expected Shoot rules out both of those lines as the one
    // tested.
    w.createChild("Muzzle").transform().setLocalPosition({0, 1, 0.6f});
    Game::RangedWeapon& rifle = w.addComponent<Game::RangedWeapon>();
    rifle.AttackDistance = 50.0f;
    rifle.AmmoCartridgeCapacity = 10;
    // Lets Init fill the magazine although no reserve was set; an empty rifle would not answer
    // Shoot.
    rifle.IsFiniteAmmo = false;
    frames(5);
    rifle.Init();
    struct Case {
        const char* label;
        Vec3 friendAt;
        RangedAttackState state;
    };
    // The first friend stands 10 m along the crosshair's ray, the second 10 m ahead of the camera,
    // from z = -2 to 8. Only the direction differs.
    const Case cases[] = {
        {"a friend under the crosshair", sight.getPoint(10.0f), RangedAttackState::ShootInFriendly},
        {"a friend on the camera's axis only", {0, 1, 8}, RangedAttackState::Shoot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Game::HitEntity& mate = entity("Friend", c.friendAt, Game::Faction::Player);
        sync();
        EXPECT_EQ(rifle.GetRangedAttackState(), c.state);
        world().destroyNow(mate.gameObject());
    }
}

}  // namespace
