// A weapon's hit sound plays at the hit point through the scene's point-sound
// player: a pooled copy of its 3D sound template, at the player's volume.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/GameObject.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/MeleeAttackState.hpp"
#include "weapons/melee/MeleeDamageTrigger.hpp"
#include "weapons/melee/MeleeWeapon.hpp"
#include "weapons/ranged/RangedWeapon.hpp"
#include "weapons/tests/WeaponsFixture.hpp"
#include "world/sound/PointSoundManager.hpp"

using namespace engine;

namespace {

// Sets up a pooled point-sound player with two distinguishable templates and a shooter, so that a
// test can tell which template a hit sound was copied from and where it was placed.
class WeaponHitSounds : public weapons_test::CombatScene {
protected:
    void SetUp() override {
        object("PoolManager").addComponent<Game::GlobalComponent::PoolManager>();
        // Both templates are inactive and differ in name, so playing() skips them and a copy's
        // name reveals its origin.
        for (GameObject** t : {&plain, &threeD}) {
            *t = &object(t == &plain ? "PointSound" : "PointSound3D");
            (*t)->setActive(false);
            (*t)->addComponent<AudioSource>();
        }
        GameObject& m = object("Sounds");
        // The manager stays inactive while its templates and Volume are filled in, and is
        // activated last, so it does not wake with empty references.
        m.setActive(false);
        sounds = &m.addComponent<Game::PointSoundManager>();
        sounds->pointSound = Ref<GameObject>(plain);
        sounds->SamplePointSound3D = Ref<GameObject>(threeD);
        sounds->Volume = 0.5f;
        m.setActive(true);
        shooter = &entity("Shooter", {0, 0, 0}, Game::Faction::Gang);
    }
    // Collects sources across the whole world, not just the manager's, so a stray second sound
    // would show up in the count.
    std::vector<AudioSource*> playing() {
        std::vector<AudioSource*> out;
        for (AudioSource* a : world().findAll<AudioSource>())
            if (a->gameObject().activeInHierarchy() && a->isPlaying()) out.push_back(a);
        return out;
    }
    // Exactly one sound plays: the hit clip, from a copy of the 3D template at
    // `at`, at the player's volume.
    void expectHitSoundAt(Vec3 at) {
        std::vector<AudioSource*> now = playing();
        // A failed assertion leaves this helper before now[0] is read from an empty list; the
        // calling test carries on.
        ASSERT_EQ(now.size(), 1u);
        EXPECT_EQ(now[0]->clip(), clang);
        EXPECT_EQ(now[0]->gameObject().name(), "PointSound3D(Clone)");
        EXPECT_FLOAT_EQ(now[0]->volume(), sounds->currentVolume);
        EXPECT_NEAR((now[0]->transform().position() - at).magnitude(), 0.0f, 1e-3f);
    }

    GameObject* plain = nullptr;
    GameObject* threeD = nullptr;
    Game::PointSoundManager* sounds = nullptr;
    Game::HitEntity* shooter = nullptr;
    // Thirty frames of 0.02 s are 0.6 s, enough to outlast this clip of 0.5 s.
    std::shared_ptr<AudioClip> clang = AudioClip::create("Clang", 0.5f);
};

TEST_F(WeaponHitSounds, AShotPlaysItsHitSoundAtTheHitPoint) {
    GameObject& w = shooter->gameObject().createChild("Pistol");
    w.createChild("Muzzle").transform().setLocalPosition({0, 0, 0.6f});
    Game::RangedWeapon& gun = w.addComponent<Game::RangedWeapon>();
    gun.AttackDistance = 50.0f;
    gun.AmmoCartridgeCapacity = 10;
    gun.AmmoOutOfCartridgeCount = 20;
    gun.SoundHit = clang;
    frames(60);
    gun.Init();
    entity("Target", {0, 0, 5}, Game::Faction::Police);
    sync();
    gun.Attack(shooter, Vec3{0, 0, 1});
    expectHitSoundAt(gun.LastHitPosition);
    // Checked against a fixed number as well, since the sound and LastHitPosition could otherwise
    // be wrong together: the target's centre is at 5 and its near face at 4.5.
    EXPECT_NEAR(gun.LastHitPosition.z, 4.5f, 1e-3f);
    frames(30);
    EXPECT_TRUE(playing().empty()) << "the copy went back to its pool after the clip";
}

TEST_F(WeaponHitSounds, ASwingPlaysItsHitSoundAtTheDamageTrigger) {
    GameObject& w = shooter->gameObject().createChild("Fist");
    Game::MeleeWeapon& fist = w.addComponent<Game::MeleeWeapon>();
    fist.SoundHit = clang;
    GameObject& t = w.createChild("FistTrigger");
    t.setLayer(weapons_test::kCharacterLayer);
    t.transform().setLocalPosition({0, 0.2f, 1.0f});
    BoxCollider& box = t.addComponent<BoxCollider>();
    box.setSize({1, 1, 1});
    box.setIsTrigger(true);
    Game::MeleeDamageTrigger& trigger = t.addComponent<Game::MeleeDamageTrigger>();
    // Ties the attack state to the trigger; MeleeAttack below names the same state, and that picks
    // this entry.
    fist.MeleeAnimations.push_back({Game::MeleeAttackState::PunchLeft1, Ref<Game::MeleeDamageTrigger>(&trigger), 1.0f});
    frames(2);
    fist.Init();
    // The trigger box is centred at z 1.0 and reaches from 0.5 to 1.5, so an enemy at 1.2 stands
    // inside it.
    entity("Enemy", {0, 0, 1.2f}, Game::Faction::Police);
    fist.MeleeAttack(static_cast<int>(Game::MeleeAttackState::PunchLeft1));
    frames(15);  // 0.3 s: the window opened at 0.2 s
    expectHitSoundAt(trigger.transform().position());
    // The trigger is 0.2 above the enemy's origin, which separates a sound at the trigger from one
    // at the victim.
    EXPECT_NEAR(trigger.transform().position().y, 0.2f, 1e-4f);
}

}  // namespace
