/*
 * Runs the energy weapon, the minigun and the beam tracers through simulated frames and checks
 * ammunition, firing state and drawn lines. Variants supplies a player and a way to arm a holder,
 * and Beams adds a pool manager and a line to copy. Order matters: a weapon is built and tuned,
 * frames run so that it starts, and then Init ties it to its holder. Targets go in before sync()
 * and the shot. Waiting is done by running frames of 0.02 s, so the tests depend on game time
 * rather than on the wall clock.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "weapons/ranged/EnergyAmmoRangedWeapon.hpp"
#include "weapons/ranged/FireEyes.hpp"
#include "weapons/ranged/FireEyesTracer.hpp"
#include "weapons/ranged/LaserTracer.hpp"
#include "weapons/ranged/MinigunRangedWeapon.hpp"
#include "weapons/tests/WeaponsFixture.hpp"

using namespace engine;
using Game::RangedAttackState;

namespace {

// Tunes each gun with a short delay of 0.1 s and a small magazine of 5, so that a few frames are
// enough between shots.
class Variants : public weapons_test::CombatScene {
protected:
    // The player's body at the origin facing +z, with `stamina`.
    Game::Player& hero(float stamina) {
        GameObject& o = object("Hero");
        o.setLayer(weapons_test::kCharacterLayer);
        o.addComponent<Rigidbody>().setIsKinematic(true);
        o.addComponent<BoxCollider>().setSize({1, 1, 1});
        Game::Player& p = o.addComponent<Game::Player>();
        p.Faction = Game::Faction::Player;
        p.stats.stamina.Max = 100.0f;
        p.stats.stamina.Current = stamina;
        return p;
    }
    // A weapon of type T on a child of the holder, with a muzzle 0.6 m ahead;
    // started and made current.
    template <class T>
    T& gunOn(GameObject& holder, const std::string& name = "Gun") {
        GameObject& w = holder.createChild(name);
        w.createChild("Muzzle").transform().setLocalPosition({0, 0, 0.6f});
        T& g = w.addComponent<T>();
        g.Damage = 10.0f;
        g.AttackDelay = 0.1f;
        g.AttackDistance = 40.0f;
        g.AmmoCartridgeCapacity = 5;
        g.AmmoOutOfCartridgeCount = 10;
        // Fifty frames of 0.02 s make one second. They come after the tuning, so the weapon starts
        // with these values, and before Init, which needs a started weapon.
        frames(50);  // started, and the clock is past the first delay
        g.Init();
        return g;
    }
    // Adding 0.5 rounds to the nearest frame. Without it, a quotient that lands just under a whole
    // number, such as 9.9999 for 0.2 s, would lose a frame to truncation.
    void later(float seconds) { frames(static_cast<int>(seconds / 0.02f + 0.5f)); }
};

// A player's shot of an energy weapon costs stamina; the magazine is the
// stamina divided by the cost, both for the energy variant and for a plain
// firearm given an energy cost.
TEST_F(Variants, ThePlayersEnergyShotsSpendStamina) {
    Game::Player& p = hero(35.0f);
    Game::EnergyAmmoRangedWeapon& blaster = gunOn<Game::EnergyAmmoRangedWeapon>(p.gameObject(), "Blaster");
    blaster.EnergyPerShot = 10.0f;
    Game::RangedWeapon& eyes = gunOn<Game::RangedWeapon>(p.gameObject(), "Eyes");
    eyes.EnergyCost = 10.0f;
    Game::HitEntity& enemy = entity("Enemy", {0, 0, 6}, Game::Faction::Police);
    sync();
    // Counts damage to the enemy alone, so a shot that struck some other body would leave the
    // total short of 2.
    int hits = 0;
    for (Game::RangedWeapon* w : {static_cast<Game::RangedWeapon*>(&blaster), &eyes})
        w->InflictDamageEvent.add(
            [&](Game::Weapon*, Game::HitEntity*, Game::HitEntity* v, Vec3, Vec3, float) { hits += v == &enemy; });
    for (Game::RangedWeapon* w : {static_cast<Game::RangedWeapon*>(&blaster), &eyes}) {
        SCOPED_TRACE(std::string(w->gameObject().name()));
        // Both weapons draw on the same stamina, so it is refilled before each turn. 35 at a cost
        // of 10 gives 3 whole shots; one shot leaves 25, which gives 2.
        p.stats.stamina.Current = 35.0f;
        EXPECT_EQ(w->AmmoInCartridgeCount(), 3);
        EXPECT_EQ(w->GetRangedAttackState(), RangedAttackState::Shoot);
        w->Attack(&p, Vec3{0, 0, 1});
        EXPECT_FLOAT_EQ(p.stats.stamina.Current, 25.0f);
        EXPECT_EQ(w->AmmoInCartridgeCount(), 2);
        later(0.2f);
    }
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(blaster.AmmoCountText(), "2");
    // 9 is just under the cost of 10, so the magazine works out at zero shots. The answer is Idle
    // and not Recharge, since the stamina has to come back by itself.
    p.stats.stamina.Current = 9.0f;
    later(0.2f);
    EXPECT_EQ(blaster.GetRangedAttackState(), RangedAttackState::Idle) << "below one shot it waits";
    EXPECT_FALSE(blaster.IsRecharging) << "an energy weapon never reloads itself";
}

TEST_F(Variants, AnEnergyWeaponInOtherHandsCountsPlainShotsAndKeepsThemWhenPutAway) {
    Game::HitEntity& npc = entity("Npc", {0, 0, 0}, Game::Faction::Gang);
    Game::EnergyAmmoRangedWeapon& blaster = gunOn<Game::EnergyAmmoRangedWeapon>(npc.gameObject());
    // Set by hand, so the figures below don't depend on what Init loaded.
    blaster.ammoInCartridgeCount = 4;
    EXPECT_EQ(blaster.AmmoInCartridgeCount(), 4);
    EXPECT_EQ(blaster.AmmoCount(), 4);
    blaster.Attack(&npc, Vec3{0, 0, 1});
    EXPECT_EQ(blaster.AmmoInCartridgeCount(), 3);
    // 3 + 5 = 8 exceeds the capacity of 5 set by gunOn, so the addition is not clamped to the
    // magazine size.
    blaster.ChangeAmmo(5);
    EXPECT_EQ(blaster.AmmoInCartridgeCount(), 8) << "an addition lands in the count itself";
    // A plain ranged weapon empties its magazine into the reserve here; this one must leave its
    // count alone.
    blaster.DeInit();
    EXPECT_EQ(blaster.AmmoInCartridgeCount(), 8);
}

// Asked once per frame, the minigun spins up for RotateToShooting /
// CrankingCounter seconds before it may fire, turning its barrels as it goes.
TEST_F(Variants, TheMinigunSpinsUpBeforeItFiresAndDownWhenSilent) {
    Game::HitEntity& npc = entity("Npc", {0, 0, 0}, Game::Faction::Gang);
    Game::MinigunRangedWeapon& gun = gunOn<Game::MinigunRangedWeapon>(npc.gameObject());
    GameObject& barrels = gun.gameObject().createChild("Barrels");
    gun.RotatedObject = Ref<GameObject>(&barrels);
    const float start = time().now();
    // Stays negative if the gun does not become ready within the 10.5 s limit, so the lower bound
    // below fails instead of the loop running on.
    float firstShoot = -1.0f;
    while (time().now() - start < 10.5f) {
        // The query itself advances the spin-up, which is why it is made exactly once between
        // frames. A second call per frame would disturb the measured time.
        if (gun.GetRangedAttackState() == RangedAttackState::Shoot) {
            firstShoot = time().now() - start;
            break;
        }
        frame();
    }
    EXPECT_GT(firstShoot, 9.9f);
    EXPECT_LT(firstShoot, 10.2f);
    EXPECT_NE(barrels.transform().localRotation(), Quat::identity()) << "the barrels turn";
    const float spinning = gun.currentRotateSpeed;
    // With AttackDelay at 0.1 s this is 1.6 s, or 80 frames, in which nobody asks for the state.
    // That silence is what lets the barrels slow down.
    later(gun.AttackDelay + 1.5f);
    EXPECT_LT(gun.currentRotateSpeed, spinning) << "a silent minigun slows down";
    gun.DeInit();
    EXPECT_FLOAT_EQ(gun.currentRotateSpeed, 0.0f);
    EXPECT_EQ(gun.GetRangedAttackState(), RangedAttackState::Idle) << "taken again, it spins up anew";
}

// Adds what the tracers need in order to show a beam: the pool manager and a line that serves as
// their LaserPrefab.
class Beams : public Variants {
protected:
    void SetUp() override {
        object("PoolManager").addComponent<Game::GlobalComponent::PoolManager>();
        GameObject& t = object("Beam");
        // The line is only a pattern for the tracers' beams, so it is switched off before the
        // renderer is added.
        t.setActive(false);
        beam = &t.addComponent<LineRenderer>();
    }
    LineRenderer* beam = nullptr;
};

// The beam runs from the muzzle along the shot: to the hit point, to the far
// end of the ray on a miss, 100 m before any shot, jagged every
// SegmentLength, and is emptied LifeTime after the shot.
TEST_F(Beams, ALaserBeamFollowsTheLastShotAndFades) {
    Game::HitEntity& npc = entity("Npc", {0, 0, 0}, Game::Faction::Gang);
    Game::RangedWeapon& gun = gunOn<Game::RangedWeapon>(npc.gameObject(), "Laser");
    Game::LaserTracer& tracer = gun.gameObject().addComponent<Game::LaserTracer>();
    tracer.LaserPrefab = Ref<LineRenderer>(beam);
    // No sideways scatter, so the joints lie exactly on the line and their positions can be
    // compared.
    tracer.LaserScatter = 0.0f;
    // Drawn without a shot: 100 m in segments of 5 m makes 20 segments, hence 21 points.
    tracer.ShootLaser();
    ASSERT_NE(tracer.currentLaser.get(), nullptr);
    // Held through the rest of the test, so the checks also rely on the tracer redrawing this same
    // beam for each shot. It must not be read once the weapon is put away.
    const LineRenderer& line = *tracer.currentLaser.get();
    const Vec3 muzzle = gun.Muzzle->position();
    EXPECT_EQ(line.positionCount(), 21) << "100 m before any shot: the muzzle, 19 joints and the end";

    // The enemy's near face is 0.5 m before its centre, at 12.1. From the muzzle at 0.6 that
    // leaves 11.5 m.
    Game::HitEntity& enemy = entity("Enemy", {0, 0, 12.6f}, Game::Faction::Police);
    sync();
    gun.Attack(&npc, Vec3{0, 0, 1});
    ASSERT_GE(line.positionCount(), 2);
    EXPECT_EQ(line.getPosition(0), muzzle);
    const Vec3 end = line.getPosition(line.positionCount() - 1);
    EXPECT_NEAR((end - gun.LastHitPosition).magnitude(), 0.0f, 1e-4f) << "to the hit point";
    EXPECT_EQ(line.positionCount(), 4) << "about 11.5 m: two joints at 5 and 10 m";
    EXPECT_NEAR(line.getPosition(1).z, muzzle.z + 5.0f, 1e-4f);

    // The two waits bracket LifeTime: the beam is still there after 0.3 s and empty after 0.6 s.
    later(0.3f);
    EXPECT_GT(line.positionCount(), 0) << "still shown within LifeTime";
    later(0.3f);
    EXPECT_EQ(line.positionCount(), 0);

    // With the enemy gone, the next shot has nothing to strike.
    world().destroy(enemy.gameObject());
    frame();
    later(0.2f);
    gun.Attack(&npc, Vec3{0, 0, 1});
    // The tolerance is wider than the muzzle's 0.6 m offset, so a reach counted from the holder
    // (39.4 m of beam) passes as well as one counted from the muzzle.
    EXPECT_NEAR((line.getPosition(line.positionCount() - 1) - muzzle).magnitude(), gun.AttackDistance, 0.7f)
        << "a miss is drawn to the far end of the ray";

    gun.gameObject().setActive(false);
    EXPECT_EQ(tracer.currentLaser.get(), nullptr) << "a put-away weapon gives its beam back";
}

TEST_F(Beams, TheFireEyesDrawOneBeamPerEye) {
    Game::HitEntity& npc = entity("Npc", {0, 0, 0}, Game::Faction::Gang);
    Game::FireEyes& eyes = gunOn<Game::FireEyes>(npc.gameObject(), "Eyes");
    // Set 0.1 m to the side of the first muzzle, so a beam starting from the wrong eye would show
    // in its first point.
    GameObject& second = eyes.gameObject().createChild("SecondMuzzle");
    second.transform().setLocalPosition({0.1f, 0, 0.6f});
    eyes.SecondMuzzle = Ref<Transform>(&second.transform());
    Game::FireEyesTracer& tracer = eyes.gameObject().addComponent<Game::FireEyesTracer>();
    tracer.LaserPrefab = Ref<LineRenderer>(beam);
    tracer.LaserScatter = 0.0f;
    entity("Enemy", {0, 0, 8}, Game::Faction::Police);
    sync();
    eyes.Attack(&npc, Vec3{0, 0, 1});
    ASSERT_NE(tracer.currentLaser.get(), nullptr);
    ASSERT_NE(tracer.secondLaser.get(), nullptr);
    // Both beams come from one LaserPrefab, yet they must be separate objects, or the second eye
    // would overwrite the first.
    EXPECT_NE(tracer.currentLaser.get(), tracer.secondLaser.get());
    EXPECT_EQ(tracer.secondLaser->getPosition(0), second.transform().position());
    // Past LifeTime for both; the beams are emptied but still held by the tracer, so the pointers
    // stay usable.
    later(0.6f);
    EXPECT_EQ(tracer.currentLaser->positionCount(), 0);
    EXPECT_EQ(tracer.secondLaser->positionCount(), 0);
}

}  // namespace
