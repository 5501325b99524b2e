/*
 * Drives a weapon holder through its calls and checks what reaches the victim, the magazine and
 * the sound controller. The shared helper builds a three-slot set with one pistol, lets some
 * frames pass and runs Initialization; after that a test chooses a slot, queues an attack and
 * fires it. Two tests do without the helper: one raises damage events by hand on holders it builds
 * itself, the other asks for the slot kind of each weapon type.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.hpp"
#include "player/body/Player.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/ranged/RangedWeapon.hpp"
#include "weapons/tests/WeaponsFixture.hpp"
#include "world/sound/BaseDinamicSoundController.hpp"
#include "world/sound/SoundManager.hpp"

using namespace engine;

namespace {

class Holders : public weapons_test::CombatScene {
protected:
    // A holder on the body with the fists slot (empty weapon) and a pistol slot.
    Game::WeaponController& holder(Game::HitEntity& body) {
        Game::WeaponController& c = body.gameObject().addComponent<Game::WeaponController>();
        c.WeaponSet.Slots.resize(3);
        c.WeaponSet.Slots[0].WeaponSlotType = Game::WeaponSlotTypes::None;
        c.WeaponSet.Slots[1].WeaponSlotType = Game::WeaponSlotTypes::Melee;
        c.WeaponSet.Slots[2].WeaponSlotType = Game::WeaponSlotTypes::Additional;
        GameObject& w = body.gameObject().createChild("Pistol");
        w.createChild("Muzzle").transform().setLocalPosition({0, 0, 0.6f});
        pistol = &w.addComponent<Game::RangedWeapon>();
        pistol->Damage = 40.0f;
        pistol->AttackDelay = 0.1f;
        pistol->AttackDistance = 30.0f;
        pistol->AmmoCartridgeCapacity = 5;
        // No reserve is set up here, so the pistol depends on not being finite to keep shooting.
        pistol->IsFiniteAmmo = false;
        // Prefab and instance are the same object, so no copy is made and tests can compare
        // CurrentWeapon() with this pointer.
        c.WeaponSet.Slots[2].WeaponPrefab = Ref<Game::Weapon>(pistol);
        c.WeaponSet.Slots[2].WeaponInstance = Ref<Game::Weapon>(pistol);
        // Ten frames of 0.02 s make 0.2 s, longer than the pistol's AttackDelay of 0.1 s.
        frames(10);
        c.Initialization();
        return c;
    }
    // Null until holder() runs; a second call in one test points it at the newer pistol.
    Game::RangedWeapon* pistol = nullptr;
};

TEST_F(Holders, TheQueuedShotReachesTheVictimThroughItsDefence) {
    Game::HitEntity& body = entity("Body", {0, 0, 0}, Game::Faction::Gang);
    Game::WeaponController& c = holder(body);
    EXPECT_EQ(c.CurrentWeapon(), nullptr) << "the fists slot is empty here";
    Game::HitEntity& enemy = entity("Enemy", {0, 0, 6}, Game::Faction::Police);
    enemy.Defence.SetValue(Game::DamageType::Bullet, 0.5f);
    sync();
    c.AttackWithWeapon();  // nothing in hand: nothing happens
    c.ChooseSlot(2);
    ASSERT_EQ(c.CurrentWeapon(), pistol);
    // Attack queues the method and its direction; the damage is checked after AttackWithWeapon,
    // which carries it out.
    c.Attack(Vec3{0, 0, 1});
    c.AttackWithWeapon();
    EXPECT_FLOAT_EQ(enemy.Health.Current, 80.0f) << "40 x (1 - 0.5)";
    // The 0.2 s that pass here outlast the 0.1 s delay, so the repeated shot takes another 20: 80
    // - 20 = 60.
    frames(10);
    c.AttackWithWeapon();  // the queued method repeats
    EXPECT_FLOAT_EQ(enemy.Health.Current, 60.0f);
    EXPECT_EQ(enemy.LastHitOwner.get(), &body);
}

TEST_F(Holders, AnUnknownQueuedMethodIsLoggedAndDoesNothing) {
    Game::HitEntity& body = entity("Body", {0, 0, 0}, Game::Faction::Gang);
    Game::WeaponController& c = holder(body);
    // Choosing a slot queues no attack method, so the next call finds none that it supports.
    c.ChooseSlot(2);
    c.AttackWithWeapon();
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "Unsupported attack method!"));
    // The magazine still holds its full capacity of 5, so no round was spent on the failed call.
    EXPECT_EQ(pistol->ammoInCartridgeCount, 5);
}

TEST_F(Holders, ALockedSetRefusesSlotChanges) {
    Game::HitEntity& body = entity("Body", {0, 0, 0}, Game::Faction::Gang);
    Game::WeaponController& c = holder(body);
    c.ChooseSlot(2);
    c.LockWeponSet();
    // Refused silently as far as the caller sees: the pistol simply stays in hand until the same
    // call is made after unlocking.
    c.ActivateFists();
    EXPECT_EQ(c.CurrentWeapon(), pistol);
    c.UnlockWeponSet();
    c.ActivateFists();
    EXPECT_EQ(c.CurrentWeapon(), nullptr);
    EXPECT_FALSE(pistol->gameObject().activeSelf()) << "the pistol was put away";
}

TEST_F(Holders, AMeleeHitIsMultipliedOnlyForThePlayer) {
    struct Case {
        bool player;
        Game::WeaponArchetype archetype;
        float expected;
    };
    // With damage 10 and multiplier 1.5, a player's melee hit takes 15 and leaves 85 health;
    // without a player, or with a ranged archetype, the hit stays at 10 and leaves 90.
    const Case cases[] = {
        {true, Game::WeaponArchetype::Melee, 15.0f},
        {false, Game::WeaponArchetype::Melee, 10.0f},
        {true, Game::WeaponArchetype::Ranged, 10.0f},
    };
    for (const Case& k : cases) {
        GameObject& o = object("Holder");
        // The Player goes on before the holder is initialized, because the holder decides by its
        // owner whether the multiplier applies.
        if (k.player) o.addComponent<Game::Player>();
        Game::WeaponController& c = o.addComponent<Game::WeaponController>();
        c.meleeWeaponDamageMultipler = 1.5f;
        Game::Weapon& w = o.createChild("Blade").addComponent<Game::Weapon>();
        w.Damage = 10.0f;
        w.Archetype = k.archetype;
        c.WeaponSet.Slots.push_back(
            {Game::WeaponSlotTypes::None, Ref<Game::Weapon>(&w), Ref<Game::Weapon>(&w), {}, {}});
        c.Initialization();
        Game::HitEntity& victim = entity("Victim", {0, 0, 0}, Game::Faction::Police);
        // No swing is made: raising the event directly runs its listeners, and they deal the
        // damage, so position and colliders play no part.
        w.InflictDamageEvent.raise(&w, c.Owner.get(), &victim, {}, {0, 0, 1}, 0.0f);
        EXPECT_FLOAT_EQ(victim.Health.Current, 100.0f - k.expected);
    }
}

TEST_F(Holders, EachWeaponTypeGoesToItsSlotKind) {
    using T = Game::WeaponTypes;
    using S = Game::WeaponSlotTypes;
    // Rifle and shotgun share the main slot, pistol and SMG the additional one. The value 9
    // matches none of the types listed here and shows the fallback to the universal slot.
    const std::pair<T, S> cases[] = {
        {T::None, S::None},   {T::Melee, S::Melee},  {T::Pistol, S::Additional}, {T::Rifle, S::Main},
        {T::Heavy, S::Heavy}, {T::Shotgun, S::Main}, {T::SMG, S::Additional},    {static_cast<T>(9), S::Universal}};
    Game::Weapon& w = object("W").addComponent<Game::Weapon>();
    for (auto [type, slot] : cases) {
        w.Type = type;
        EXPECT_EQ(Game::WeaponController::GetTargetSlot(w), slot) << static_cast<int>(type);
    }
}

}  // namespace

namespace {

class HolderSounds : public Holders {};

TEST_F(HolderSounds, TheHolderMarksTheSoundControllerOnItsBodyAsAnInGameSound) {
    Game::HitEntity& body = entity("Body", {0, 0, 0}, Game::Faction::Gang);
    AudioSource& source = body.gameObject().addComponent<AudioSource>();
    Game::BaseDinamicSoundController& sound = body.gameObject().addComponent<Game::BaseDinamicSoundController>();
    // The source list is filled by hand, so the volume checks below look at a source this
    // controller drives.
    sound.sources = {Ref<AudioSource>(&source)};
    ASSERT_FALSE(sound.IsInGameSound);
    Game::WeaponController& c = holder(body);
    EXPECT_TRUE(sound.IsInGameSound);
    EXPECT_EQ(c.gameObject().get<Game::BaseSoundController>(), &sound) << "found as the base controller";

    // From its next enable on, the pause's mute silences the weapon sounds.
    sound.setEnabled(false);
    // The mark was set while the controller was already enabled, so it is switched off and on to
    // take effect.
    sound.setEnabled(true);
    Game::SoundManager::instance().SetGameSoundMuted(true);
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
    // Unmuting brings the source back to the manager's sound value, and leaves the shared manager
    // unmuted again.
    Game::SoundManager::instance().SetGameSoundMuted(false);
    EXPECT_FLOAT_EQ(source.volume(), Game::SoundManager::instance().GetSoundValue());

    // A body without a controller is set up all the same.
    Game::HitEntity& other = entity("Other", {4, 0, 0}, Game::Faction::Gang);
    Game::WeaponController& bare = holder(other);
    EXPECT_EQ(bare.Owner.get(), &other);
}

}  // namespace
