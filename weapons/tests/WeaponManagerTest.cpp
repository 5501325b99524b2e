/*
 * Checks the effects that weapons share through one manager, and the alarm that shots and melee
 * hits raise. The fixture hangs three flashes and a trace under the manager, so a shot fired
 * anywhere in the scene moves one of these objects to its muzzle and plays it. The alarm is
 * observed indirectly, by asking the registry for a second one. The last test closes the weapon
 * panel, which also ends a pause when a game screen is present.
 */
#include <gtest/gtest.h>

#include "city/EntityManager.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "foundation/app/GameplayUtils.hpp"
#include "player/body/GunSFX.hpp"
#include "player/body/Player.hpp"
#include "ui/game/UIGame.hpp"
#include "weapons/holder/TraceSFX.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/holder/WeaponManager.hpp"
#include "weapons/melee/MeleeWeapon.hpp"
#include "weapons/ranged/RangedWeapon.hpp"
#include "weapons/tests/WeaponsFixture.hpp"

using namespace engine;

namespace {

class SharedEffects : public weapons_test::CombatScene {
protected:
    // An effect object with one particle system, under the manager.
    template <class T>
    T& effect(const std::string& name) {
        // The particles sit on a child and are stopped and cleared at once, so a system found
        // playing later was started by a shot.
        GameObject& o = manager->gameObject().createChild(name);
        o.createChild("Particles")
            .addComponent<ParticleSystem>()
            .stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        return o.addComponent<T>();
    }
    void SetUp() override {
        manager = &object("WeaponManager").addComponent<Game::WeaponManager>();
        gunFlash = &effect<Game::GunSFX>("GunFlash");
        laserFlash = &effect<Game::GunSFX>("LaserFlash");
        altFlash = &effect<Game::GunSFX>("AltFlash");
        // The trace is not assigned to any field of the manager below; being a child of it is all
        // the link it gets here.
        trace = &effect<Game::TraceSFX>("Trace");
        manager->GunShotSfx = Ref<Game::GunSFX>(gunFlash);
        manager->LaserShotSfx = Ref<Game::GunSFX>(laserFlash);
        manager->AlternativeLaserShotSfx = Ref<Game::GunSFX>(altFlash);
        // One frame runs before any test starts, so the manager and its effects have begun by
        // then.
        frame();
    }
    // Looks through the children for a particle system; an effect without one counts as not
    // playing.
    static bool playing(const Game::GunSFX& sfx) {
        const ParticleSystem* p = sfx.gameObject().getInChildren<ParticleSystem>();
        return p && p->isPlaying();
    }

    Game::WeaponManager* manager = nullptr;
    Game::GunSFX* gunFlash = nullptr;
    Game::GunSFX* laserFlash = nullptr;
    Game::GunSFX* altFlash = nullptr;
    Game::TraceSFX* trace = nullptr;
};

TEST_F(SharedEffects, EachShotKindHasItsFlashWhichClosesAfterItsDuration) {
    using T = Game::ShotSFXType;
    // A shot of kind None still flashes, and shares the gun's effect.
    const std::pair<T, Game::GunSFX*> cases[] = {
        {T::Gun, gunFlash}, {T::None, gunFlash}, {T::Laser, laserFlash}, {T::AlternativeLaser, altFlash}};
    for (auto [type, sfx] : cases) EXPECT_EQ(manager->GetShotSFX(type), sfx) << static_cast<int>(type);

    GameObject& muzzle = object("Muzzle");
    muzzle.transform().setPosition({1, 2, 3});
    // Looking at a point 10 units ahead on z gives the muzzle the forward direction (0, 0, 1) that
    // the flash must take over.
    muzzle.transform().lookAt(Vec3{1, 2, 13});
    manager->StartShootSFX(muzzle.transform(), T::Laser);
    EXPECT_TRUE(manager->isFlashing);
    EXPECT_TRUE(playing(*laserFlash));
    EXPECT_FALSE(playing(*gunFlash));
    EXPECT_EQ(laserFlash->transform().position(), Vec3(1, 2, 3));
    EXPECT_NEAR(laserFlash->transform().forward().z, 1.0f, 1e-5f);
    // Three frames are 0.06 s, inside the 0.1 s window; four more make 0.14 s, past its end.
    frames(3);
    EXPECT_TRUE(manager->isFlashing);
    frames(4);
    EXPECT_FALSE(manager->isFlashing) << "the window is FlashDuration (0.1 s) long";
}

TEST_F(SharedEffects, AHoldersShotFlashesAtTheMuzzleAndATracedShotLeavesATrace) {
    Game::HitEntity& npc = entity("Npc", {0, 0, 0}, Game::Faction::Gang);
    Game::WeaponController& holder = npc.gameObject().addComponent<Game::WeaponController>();
    GameObject& w = npc.gameObject().createChild("Rifle");
    w.createChild("Muzzle").transform().setLocalPosition({0, 0.5f, 0.6f});
    Game::RangedWeapon& rifle = w.addComponent<Game::RangedWeapon>();
    rifle.AmmoCartridgeCapacity = 5;
    rifle.IsFiniteAmmo = false;
    // Any set object turns this into a traced shot, so the weapon's own object will do. The effect
    // that plays is the manager's shared trace.
    rifle.Tracer = Ref<GameObject>(&w);
    holder.WeaponSet.Slots.push_back(
        {Game::WeaponSlotTypes::None, Ref<Game::Weapon>(&rifle), Ref<Game::Weapon>(&rifle), {}, {}});
    frames(60);
    holder.Initialization();
    holder.Attack(Vec3{0, 0, 1});
    holder.AttackWithWeapon();
    EXPECT_TRUE(manager->isFlashing);
    EXPECT_TRUE(playing(*gunFlash));
    // The body is at the origin, so the muzzle's local offset is also its world position.
    EXPECT_EQ(gunFlash->transform().position(), Vec3(0, 0.5f, 0.6f));
    EXPECT_TRUE(playing(*trace));
    EXPECT_EQ(trace->transform().position(), Vec3(0, 0.5f, 0.6f));
    EXPECT_NEAR(trace->transform().forward().z, 1.0f, 1e-5f);
}

// The registry's alarm is throttled per disturber, so a second alarm right
// after one shows whether the first came through.
bool alarmedRecently(Game::HitEntity& disturber) {
    // The question has a side effect: if the disturber was not throttled, this call raises an
    // alarm itself and the next call would answer true. Ask once for each thing to be checked.
    return !Game::EntityManager::Instance().OverallAlarm(&disturber, nullptr, Vec3::zero(), 1.0f);
}

TEST_F(SharedEffects, ThePlayersShotsAndSwingsRaiseTheAlarmOthersDoNot) {
    struct Case {
        bool player;
        float range;
        bool alarmed;
    };
    // Only a player with a range above zero alarms; a range of 0 silences the player's gun, and
    // the same range of 10 does nothing for another shooter.
    const Case cases[] = {{true, 10.0f, true}, {true, 0.0f, false}, {false, 10.0f, false}};
    for (const Case& c : cases) {
        // Adds the case's values to a failure message, since all three cases run through the same
        // lines.
        SCOPED_TRACE(testing::Message() << c.player << " " << c.range);
        // Each case makes a new shooter, so the throttle of one case cannot affect the next.
        GameObject& o = object("Shooter");
        o.setLayer(weapons_test::kCharacterLayer);
        Game::HitEntity* shooter = nullptr;
        if (c.player) {
            Game::Player& p = o.addComponent<Game::Player>();
            p.Faction = Game::Faction::Player;
            shooter = &p;
        } else {
            shooter = &o.addComponent<Game::HitEntity>();
            shooter->Faction = Game::Faction::Gang;
        }
        GameObject& w = o.createChild("Gun");
        w.createChild("Muzzle");
        Game::RangedWeapon& gun = w.addComponent<Game::RangedWeapon>();
        gun.ShootAlarmRange = c.range;
        gun.AmmoCartridgeCapacity = 3;
        gun.IsFiniteAmmo = false;
        frames(60);
        gun.Init();
        gun.Attack(shooter, Vec3{0, 0, 1});
        EXPECT_EQ(alarmedRecently(*shooter), c.alarmed);
    }

    GameObject& o = object("Brawler");
    Game::Player& p = o.addComponent<Game::Player>();
    p.Faction = Game::Faction::Player;
    Game::MeleeWeapon& fist = o.createChild("Fist").addComponent<Game::MeleeWeapon>();
    frames(2);
    fist.Init();
    fist.HitAlarm();
    EXPECT_TRUE(alarmedRecently(p)) << "a melee hit alarms around the weapon";
    // 110 frames are 2.2 s, past the throttle, so the registry accepts an alarm from this player
    // again and the helper answers false.
    frames(110);
    EXPECT_FALSE(alarmedRecently(p)) << "2 s later the player may alarm again";
}

}  // namespace

namespace {

TEST_F(SharedEffects, ClosingTheWeaponPanelHidesItAndResumesThePausedGame) {
    GameObject& panel = object("ChooseWeapon");
    manager->chooseWeaponPanel = Ref<GameObject>(&panel);
    manager->CloseWeaponPanel();  // without a game screen it only hides the panel
    EXPECT_FALSE(panel.activeSelf());

    Game::UIGame& screen = object("UI").addComponent<Game::UIGame>();
    int pauseOpened = 0;
    // Counts openings of the pause panel, to show that the pause really began before closing is
    // tested.
    screen.OnPausePanelOpen.add([&] { ++pauseOpened; });
    // The first close hid the panel, so it is shown again to give the second close something to
    // do.
    panel.setActive(true);
    screen.Pause();
    frame();
    EXPECT_EQ(pauseOpened, 1);
    ASSERT_TRUE(Game::GameplayUtils::OnPause());
    manager->CloseWeaponPanel();
    frame();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(Game::GameplayUtils::OnPause()) << "the game runs again";
    // The time scale is checked too, because a game that is no longer marked as paused could still
    // be standing still.
    EXPECT_FLOAT_EQ(time().scale(), 1.0f);
}

}  // namespace
