/*
 * Swings a melee weapon in a stepped physics scene and reads the outcome from the health of
 * entities standing in or out of its trigger box. A test places its entities, arms one of them,
 * starts a swing and then steps to moments counted from that start, so the swing has to come
 * before any timed step. The expected times follow from the swing's length: at 1 s the hit window
 * runs from 0.2 s to 1 s. The later tests cover who may be hit, how a swing is chosen, the
 * player's stats and the animator hook that starts a swing.
 */
#include <gtest/gtest.h>

#include <string>

#include "city/ragdoll/RagdollDamageReciever.hpp"
#include "city/ragdoll/RagdollStatus.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "player/body/Player.hpp"
#include "player/stats/UpgradeList.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/melee/MeleeDamageTrigger.hpp"
#include "weapons/melee/MeleeWeapon.hpp"
#include "weapons/tests/WeaponsFixture.hpp"

using namespace engine;
using Game::MeleeAttackState;

namespace {

// An attacker with a holder whose melee slot (1) holds a fist: one punch
// (PunchLeft1) whose trigger is a 1 m box 1 m in front of the attacker.
class Melee : public weapons_test::CombatScene {
protected:
    // Here `swing` is the swing's length in seconds and `delay` the wait between attacks. A
    // player's stats must be in place before this call, because both values have already been
    // divided by the attack-speed stat when it returns.
    Game::WeaponController& armed(Game::HitEntity& body, float swing = 1.0f, float delay = 1.0f) {
        Game::WeaponController& c = body.gameObject().addComponent<Game::WeaponController>();
        c.WeaponSet.Slots.resize(2);
        c.WeaponSet.Slots[0].WeaponSlotType = Game::WeaponSlotTypes::None;
        c.WeaponSet.Slots[1].WeaponSlotType = Game::WeaponSlotTypes::Melee;
        GameObject& w = body.gameObject().createChild("Fist");
        fist = &w.addComponent<Game::MeleeWeapon>();
        fist->Damage = 10.0f;
        fist->AttackDelay = delay;
        fist->WeaponDamageType = Game::DamageType::MeleeHit;
        GameObject& t = w.createChild("FistTrigger");
        t.setLayer(weapons_test::kCharacterLayer);
        // With a side of 1 m the box covers 0.5 m to 1.5 m ahead of the attacker, so an enemy
        // centred at 1.2 m stands in it when the attacker is at the origin.
        t.transform().setLocalPosition({0, 0, 1.0f});
        BoxCollider& box = t.addComponent<BoxCollider>();
        box.setSize({1, 1, 1});
        // As a trigger the box reports overlaps without pushing bodies, so the victims stay where
        // the test put them.
        box.setIsTrigger(true);
        trigger = &t.addComponent<Game::MeleeDamageTrigger>();
        fist->MeleeAnimations.push_back({MeleeAttackState::PunchLeft1, Ref<Game::MeleeDamageTrigger>(trigger), swing});
        c.WeaponSet.Slots[1].WeaponPrefab = Ref<Game::Weapon>(fist);
        // Prefab and instance are the same object, so `fist` and `trigger` point at the weapon the
        // slot really holds and tests can read its state directly.
        c.WeaponSet.Slots[1].WeaponInstance = Ref<Game::Weapon>(fist);
        frames(2);
        c.Initialization();
        c.ChooseSlot(1);
        return c;
    }
    // Runs physics steps of 0.02 s up to `seconds` after the swing began.
    void until(float seconds) {
        while (time().now() - swingStart < seconds - 1e-4f) frame();
    }
    void swing(Game::WeaponController& c) {
        // Taken before the attack call, so that until() counts from the same moment as the weapon.
        // A second swing resets it, and later times count from the new start.
        swingStart = time().now();
        c.MeleeWeaponAttack(static_cast<int>(MeleeAttackState::PunchLeft1));
    }

    // Both stay null until armed() has run. The scene owns the components; these are plain
    // pointers for the tests.
    Game::MeleeWeapon* fist = nullptr;
    Game::MeleeDamageTrigger* trigger = nullptr;
    float swingStart = 0.0f;
};

TEST_F(Melee, ASwingHurtsFromAFifthOfItsLengthToItsEndOncePerWindow) {
    Game::HitEntity& body = entity("Body", {0, 0, 0}, Game::Faction::Gang);
    Game::WeaponController& c = armed(body);
    Game::HitEntity& enemy = entity("Enemy", {0, 0, 1.2f}, Game::Faction::Police);
    int attacks = 0;
    fist->PerformAttackEvent.add([&](Game::Weapon*) { ++attacks; });
    swing(c);
    // No frame has run yet, so the event marks the start of the swing and not a hit.
    EXPECT_EQ(attacks, 1);
    until(0.18f);
    EXPECT_FLOAT_EQ(enemy.Health.Current, 100.0f) << "the window opens at 0.2 s";
    until(0.3f);
    EXPECT_FLOAT_EQ(enemy.Health.Current, 90.0f);
    EXPECT_EQ(enemy.LastHitOwner.get(), &body);
    until(0.98f);
    EXPECT_FLOAT_EQ(enemy.Health.Current, 90.0f) << "once per window, though it stays inside";
    until(1.1f);
    EXPECT_FALSE(trigger->IsOpen());
    // At 1.1 s both the 1 s swing and the 1 s attack delay are over, so this swing opens a window
    // of its own: 100 falls to 90 in the first and to 80 in the second.
    swing(c);
    until(0.3f);
    EXPECT_FLOAT_EQ(enemy.Health.Current, 80.0f) << "a new window forgets the last one's victims";
}

TEST_F(Melee, AnEnemyThatLeavesBeforeTheWindowOpensIsNotHit) {
    Game::HitEntity& body = entity("Body", {0, 0, 0}, Game::Faction::Gang);
    Game::WeaponController& c = armed(body);
    Game::HitEntity& enemy = entity("Enemy", {0, 0, 5}, Game::Faction::Police);
    // The enemy stands in the volume from 0.1 s to 0.15 s, wholly before the opening at 0.2 s. An
    // overlap noted in that time must not be paid out as a hit when the window opens.
    swing(c);
    until(0.1f);
    enemy.transform().setPosition({0, 0, 1.2f});
    until(0.15f);
    enemy.transform().setPosition({0, 0, 5});
    until(1.1f);
    EXPECT_FLOAT_EQ(enemy.Health.Current, 100.0f);
}

TEST_F(Melee, AnEntityWithSeveralCollidersIsHitOncePerWindow) {
    Game::HitEntity& body = entity("Body", {0, 0, 0}, Game::Faction::Gang);
    Game::WeaponController& c = armed(body);
    Game::HitEntity& enemy = entity("Enemy", {0, 0, 1.2f}, Game::Faction::Police);
    // The arm has a collider but no entity of its own, so body and arm both lead to the same
    // victim. Counting colliders instead of entities would leave 80 here, not 90.
    GameObject& arm = enemy.gameObject().createChild("Arm");
    arm.setLayer(weapons_test::kCharacterLayer);
    arm.addComponent<BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
    swing(c);
    until(0.5f);
    EXPECT_FLOAT_EQ(enemy.Health.Current, 90.0f);
}

// A knocked-down body lies as a ragdoll whose bones each carry a receiver
// of its status: a swing through three of them strikes the ragdoll once.
TEST_F(Melee, ARagdollWithSeveralBonesInTheVolumeIsHitOncePerWindow) {
    Game::HitEntity& body = entity("Body", {0, 0, 0}, Game::Faction::Gang);
    Game::WeaponController& c = armed(body);
    GameObject& hips = object("Hips");
    hips.setLayer(weapons_test::kCharacterLayer);
    hips.transform().setPosition({0, 0, 1.2f});
    // Kinematic, so gravity does not pull the body out of the volume. The bones have no body of
    // their own and hang on this one.
    hips.addComponent<Rigidbody>().setIsKinematic(true);
    Game::RagdollStatus& lying = hips.addComponent<Game::RagdollStatus>();
    lying.Faction = Game::Faction::Police;
    lying.Health.Max = lying.Health.Current = 100.0f;
    lying.HitEffect = static_cast<Game::HitEffectType>(-1);
    for (int i = 0; i < 3; ++i) {
        GameObject& b = hips.createChild("Bone" + std::to_string(i));
        b.setLayer(weapons_test::kCharacterLayer);
        // The bones sit at x = -0.3, 0 and 0.3 and are 0.2 wide, so together they span -0.4 to
        // 0.4, inside the trigger's half width of 0.5. Three separate strikes would take 30
        // instead of 10.
        b.transform().setLocalPosition({0.3f * static_cast<float>(i) - 0.3f, 0, 0});
        b.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
        Game::RagdollDamageReciever& r = b.addComponent<Game::RagdollDamageReciever>();
        r.RdStatus = Ref<Game::RagdollStatus>(&lying);
        r.Faction = Game::Faction::Police;
    }
    swing(c);
    until(0.5f);
    EXPECT_FLOAT_EQ(lying.Health.Current, 90.0f);
    EXPECT_EQ(lying.LastHitOwner.get(), &body);
    until(1.1f);
    swing(c);
    until(0.5f);
    EXPECT_FLOAT_EQ(lying.Health.Current, 80.0f) << "once more in the next window";
}

TEST_F(Melee, FriendsAndTheAttackersOwnBodyAreNeverHit) {
    Game::HitEntity& body = entity("Body", {0, 0, 0.6f}, Game::Faction::Gang);  // its own box reaches the volume
    // With the attacker at z = 0.6 the volume spans z 1.1 to 2.1, so the friend centred at 1.2 is
    // in it. Any health lost here would show that the faction or owner test had been skipped.
    Game::WeaponController& c = armed(body);
    Game::HitEntity& friendOf = entity("Friend", {0.3f, 0, 1.2f}, Game::Faction::Gang);
    swing(c);
    until(0.5f);
    EXPECT_FLOAT_EQ(body.Health.Current, 100.0f);
    EXPECT_FLOAT_EQ(friendOf.Health.Current, 100.0f);
}

TEST_F(Melee, AVictimDestroyedInTheWindowIsForgottenAndTheWindowGoesOn) {
    Game::HitEntity& body = entity("Body", {0, 0, 0}, Game::Faction::Gang);
    Game::WeaponController& c = armed(body);
    Game::HitEntity& first = entity("First", {0, 0, 1.2f}, Game::Faction::Police);
    swing(c);
    until(0.3f);
    EXPECT_FLOAT_EQ(first.Health.Current, 90.0f);
    // The frame after this call lets the destruction take effect before the second enemy takes the
    // same place. It is then about 0.32 s into the swing, so the second one enters a window that
    // is already open and must still be hit, while the weapon may no longer touch the first.
    world().destroy(first.gameObject());
    frame();
    Game::HitEntity& second = entity("Second", {0, 0, 1.2f}, Game::Faction::Police);
    until(0.6f);
    EXPECT_FLOAT_EQ(second.Health.Current, 90.0f);
}

TEST_F(Melee, TheSwingChoiceFollowsCooldownAndAnimations) {
    Game::HitEntity& body = entity("Body", {0, 0, 0}, Game::Faction::Gang);
    Game::WeaponController& c = armed(body);
    // 60 frames of 0.02 s make 1.2 s, more than the 1 s delay.
    frames(60);  // past the delay since the scene began
    EXPECT_EQ(fist->GetMeleeAttackState(), MeleeAttackState::PunchLeft1);
    swing(c);
    EXPECT_EQ(fist->GetMeleeAttackState(), MeleeAttackState::Idle) << "within AttackDelay of the swing";
    until(1.1f);
    // The cooldown is over at 1.1 s, so an empty list is what gives None here; Idle means that a
    // swing exists but has to wait.
    fist->MeleeAnimations.clear();
    EXPECT_EQ(fist->GetMeleeAttackState(), MeleeAttackState::None);
}

TEST_F(Melee, APutAwayWeaponDoesNotSwing) {
    Game::HitEntity& body = entity("Body", {0, 0, 0}, Game::Faction::Gang);
    Game::WeaponController& c = armed(body);
    Game::HitEntity& enemy = entity("Enemy", {0, 0, 1.2f}, Game::Faction::Police);
    c.ActivateFists();  // the fists slot is empty here: the fist is put away
    EXPECT_FALSE(trigger->gameObject().activeSelf());
    // Calls the weapon itself and not the controller, so the refusal must come from the weapon.
    // The 40 frames that follow are 0.8 s, well past the 0.2 s at which a real swing would open
    // its window.
    fist->MeleeAttack(static_cast<int>(MeleeAttackState::PunchLeft1));
    frames(40);
    EXPECT_FLOAT_EQ(enemy.Health.Current, 100.0f);
}

// The player's attack-speed stat divides delay and swing; a lower stat later
// is not applied.
TEST_F(Melee, ThePlayersAttackSpeedShortensDelayAndSwing) {
    Game::UpgradeList list;
    Game::StatsMas speed;
    speed.stat = Game::StatsList::MeleeWeaponAttackSpeed;
    // SpentPoints picks the entry in force: 2.0 with nothing spent, 1.5 after one point. The first
    // gives a delay of 1.0 / 2.0 = 0.5 s and a swing of 0.8 / 2.0 = 0.4 s, whose window opens at a
    // fifth of that, 0.08 s.
    speed.values = {2.0f, 1.5f};
    Game::StatsMas damage;
    damage.stat = Game::StatsList::MeleeWeaponDamage;
    damage.values = {1.5f};
    list.m_Details.items = {speed, damage};
    GameObject& o = object("Hero");
    o.setLayer(weapons_test::kCharacterLayer);
    o.addComponent<Rigidbody>().setIsKinematic(true);
    o.addComponent<BoxCollider>().setSize({1, 1, 1});
    Game::Player& hero = o.addComponent<Game::Player>();
    hero.Faction = Game::Faction::Player;
    hero.stats.upgradeValues = Ref<Game::UpgradeList>(&list);
    Game::WeaponController& c = armed(hero, 0.8f, 1.0f);
    EXPECT_FLOAT_EQ(fist->AttackDelay, 0.5f);
    EXPECT_FLOAT_EQ(fist->MeleeAnimations[0].AnimationLength, 0.4f);
    list.GetStatMas(Game::StatsList::MeleeWeaponAttackSpeed)->SpentPoints = 1;  // the stat falls to 1.5
    // Applying 1.5 afresh would give a delay of 1.0 / 1.5, about 0.67 s, and dividing again would
    // give 0.33 s. The delay keeps its 0.5 s, while the damage multiplier is read in the same
    // call.
    c.UpdatePlayerStats();
    EXPECT_FLOAT_EQ(fist->AttackDelay, 0.5f);
    EXPECT_FLOAT_EQ(c.meleeWeaponDamageMultipler, 1.5f);

    Game::HitEntity& enemy = entity("Enemy", {0, 0, 1.2f}, Game::Faction::Police);
    swing(c);
    until(0.06f);
    EXPECT_FLOAT_EQ(enemy.Health.Current, 100.0f) << "the window opens at 0.08 s";
    until(0.12f);
    EXPECT_FLOAT_EQ(enemy.Health.Current, 85.0f) << "10 x the melee damage stat 1.5";
    until(0.42f);
    EXPECT_FALSE(trigger->IsOpen()) << "closed at 0.4 s";
}

// The hook on a melee state of the character's animator fires the swing the
// integer "Melee" names, once per pass through the state.
TEST_F(Melee, TheAnimationHookSwingsOncePerPassThroughTheState) {
    // The clip lasts 1 s and Punch leaves at exit time 0.5, so one pass takes about half a second.
    // The clip loops, but that must not fire the hook again.
    const char* const json = R"({"parameters": [{"name": "Melee", "type": "int", "default": -2},
                                                {"name": "DoMelee", "type": "trigger"}],
      "clips": [{"name": "C", "length": 1, "loop": true}],
      "layers": [{"name": "Base", "stateMachine": {"states": [
        {"name": "Idle", "clip": "C", "transitions": [{"to": "Punch", "duration": 0,
          "conditions": [{"parameter": "DoMelee", "mode": "If"}]}]},
        {"name": "Punch", "clip": "C", "behaviours": ["Game.MeleeHitAssistant"],
         "transitions": [{"to": "Idle", "duration": 0, "hasExitTime": true, "exitTime": 0.5}]}]}}]})";
    AnimatorController& ctrl = controller(json);
    // The hook is named by a string in the JSON, so a missing registration shows up as a logged
    // error and not as a build failure.
    EXPECT_FALSE(log.hasContaining(LogLevel::Error, "is not registered"));
    Game::HitEntity& body = entity("Body", {0, 0, 0}, Game::Faction::Gang);
    Game::WeaponController& c = armed(body);
    Animator& a = body.gameObject().addComponent<Animator>();
    a.setController(&ctrl);
    int attacks = 0;
    fist->PerformAttackEvent.add([&](Game::Weapon*) { ++attacks; });
    frames(3);
    // The integer is set before the trigger, because the hook reads it when the transition enters
    // Punch.
    a.setInt("Melee", static_cast<int>(MeleeAttackState::PunchLeft1));
    a.setTrigger("DoMelee");
    frames(20);  // 0.4 s in the state
    EXPECT_EQ(attacks, 1);
    a.setInt("Melee", static_cast<int>(MeleeAttackState::StabRight1));  // no such swing on a fist
    // Set while the first pass is still running. The trigger waits until the state is back in Idle
    // and then starts a second pass, which fits in the 0.8 s below; the fist has no entry for that
    // swing, so the count stays at 1.
    a.setTrigger("DoMelee");
    frames(40);
    EXPECT_EQ(attacks, 1);
    (void)c;
}

TEST_F(Melee, TheAuthoredHeroControllerFindsTheHook) {
    // Drops messages logged earlier, so that an error found below comes from loading this
    // controller.
    log.clear();
    ASSERT_NE(AnimatorController::load(engine.resources(), "Animation/Hero/HeroController"), nullptr);
    EXPECT_FALSE(log.hasContaining(LogLevel::Error, "Game.MeleeHitAssistant"));
}

}  // namespace
