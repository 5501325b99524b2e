/*
 * Checks how the hero's kills become combos and how combos drive buffs. A kill reaches the combo
 * manager, which keeps an overall count and a count for the weapon used, both ending when the time
 * window runs out. A special controller linked to a weapon compares that weapon's count with its
 * triggers and starts the attached effects, which change the weapon or the player until they stop.
 * Each test calls start first, since it builds the hero, the managers and the recorders that later
 * helpers rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/FactionsManager.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/stats/LevelManager.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "weapons/buffs/DamageBurstCombo.hpp"
#include "weapons/buffs/DefenceBurstCombo.hpp"
#include "weapons/buffs/EnrageCombo.hpp"
#include "weapons/buffs/ExperienceBurstCombo.hpp"
#include "weapons/buffs/HPRegenCombo.hpp"
#include "weapons/buffs/ImuneToFallCombo.hpp"
#include "weapons/buffs/SpeedBurstCombo.hpp"
#include "weapons/combos/ComboManager.hpp"
#include "weapons/combos/SpecialWeaponComboController.hpp"
#include "weapons/effects/BaseFX.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/melee/MeleeWeapon.hpp"
#include "weapons/tests/WeaponsFixture.hpp"

using namespace engine;
using Game::ComboManager;
using Game::WeaponNameList;

namespace {

// The hero with a pistol (slot 0) and a knife (slot 1), the managers that
// find him, and a combo manager with a 3 s window and its meter.
class Combos : public weapons_test::CombatScene {
protected:
    void start(bool autoWindow = false) {
        // The level is stored before the managers are created, so they come up with a known player
        // level.
        Game::BaseProfile::StoreValue(std::int32_t{1}, "LvLPlayerInfo");
        GameObject& o = object("Hero");
        hero = &o.addComponent<Game::Player>();
        hero->Faction = Game::Faction::Player;
        // Half health leaves the health buff room to pay out, and the maximum of 200 differs from
        // the current value, so the two cannot be confused.
        hero->Health.Max = 200.0f;
        hero->Health.Current = 100.0f;
        animation = &o.addComponent<Game::Human::AnimationController>();
        hero->animController = Ref<Game::Human::AnimationController>(animation);
        holder = &o.addComponent<Game::WeaponController>();
        pistol = &o.createChild("Pistol").addComponent<Game::Weapon>();
        pistol->WeaponNameInList = WeaponNameList::Glock;
        pistol->Damage = 20.0f;
        knife = &o.createChild("Knife").addComponent<Game::MeleeWeapon>();
        knife->WeaponNameInList = WeaponNameList::Knife;
        knife->Name = "Blade";
        knife->Damage = 20.0f;
        // Prefab and instance point to the same object, so the damage a buff changes can be read
        // straight from the pistol and knife pointers.
        holder->WeaponSet.Slots.push_back(
            {Game::WeaponSlotTypes::None, Ref<Game::Weapon>(pistol), Ref<Game::Weapon>(pistol), {}, {}});
        holder->WeaponSet.Slots.push_back(
            {Game::WeaponSlotTypes::Melee, Ref<Game::Weapon>(knife), Ref<Game::Weapon>(knife), {}, {}});
        GameObject& managers = object("Managers");
        managers.addComponent<Game::PlayerManager>();
        interactions = &managers.addComponent<Game::PlayerInteractionsManager>();
        managers.addComponent<Game::FactionsManager>();
        counters = &managers.addComponent<Game::PlayerInfoManager>();
        managers.addComponent<Game::LevelManager>();
        deaths = &managers.addComponent<Game::PlayerDieManager>();

        GameObject& c = object("Combos");
        combos = &c.addComponent<ComboManager>();
        // Off by default, which keeps the window at the fixed 3 s the tests calculate with. When
        // on, it is derived from the stored pedestrian count.
        combos->AutoCalculateMaxTime = autoWindow;
        combos->MaxTimeBetweenKills = 3.0f;
        GameObject& panel = c.createChild("Panel");
        combos->ComboPanel = Ref<Transform>(&panel.transform());
        meterText = &panel.createChild("Text").addComponent<Text>();
        combos->ComboMeterText = Ref<Text>(meterText);
        slider = &panel.createChild("Slider").addComponent<Slider>();
        combos->ComboMeterSlider = Ref<Slider>(slider);
        // Both recorders keep the count carried by each event, so a test can check the order and
        // number of events and not just the final state.
        combos->OverallComboEvent.add(
            [this](const ComboManager::ComboInfo& i) { overall.push_back(i.ComboMultiplier); });
        combos->WeaponComboEvent.add([this](const ComboManager::ComboInfo& i) { weapon.push_back(i.ComboMultiplier); });
        frame();
        holder->Initialization();
        // The pistol is in hand after start, so a kill counts for the Glock until a test or helper
        // picks slot 1.
        holder->ChooseSlot(0);
    }
    // A police officer 5 m ahead killed by the hero.
    Game::HitEntity& kill(const std::string& name = "Victim", float experience = 100.0f) {
        Game::HitEntity& v = entity(name, {0, 0, 5}, Game::Faction::Police);
        v.ExperienceForAKill = experience;
        // 1000 damage kills with one hit and names the hero as attacker. The weapon is not passed
        // along: the combo takes it from what the hero holds, so choose the slot before calling
        // this.
        v.OnHit(Game::DamageType::Bullet, hero, 1000.0f, {}, {0, 0, 1}, 0.0f);
        EXPECT_TRUE(v.Dead);
        return v;
    }
    // Adding 0.5 rounds to the nearest frame. A quotient a hair under 145 for 2.9 s would
    // otherwise be cut to 144.
    void later(float seconds) { frames(static_cast<int>(seconds / 0.02f + 0.5f)); }
    int experience() const { return counters->GetInfoValue(Game::PlayerInfoType::Experience); }

    Game::Player* hero = nullptr;
    Game::Human::AnimationController* animation = nullptr;
    Game::WeaponController* holder = nullptr;
    Game::Weapon* pistol = nullptr;
    Game::MeleeWeapon* knife = nullptr;
    Game::PlayerInteractionsManager* interactions = nullptr;
    Game::PlayerInfoManager* counters = nullptr;
    Game::PlayerDieManager* deaths = nullptr;
    ComboManager* combos = nullptr;
    Text* meterText = nullptr;
    Slider* slider = nullptr;
    // Counts in the order the events arrived, for the overall combo here and the weapon combo
    // below.
    std::vector<int> overall;
    std::vector<int> weapon;
};

TEST_F(Combos, TheWindowFollowsThePedestrianCountOfTheQualityLevel) {
    struct Case {
        int pedestrians;
        float mult;
        float window;
    };
    // The expected windows fit 90 s / pedestrians x multiplier: 90 / 30 = 3 and 90 / 10 x 2 = 18.
    // A count of 0 or below behaves like 1 and gives 90, which avoids a division by zero and a
    // negative window.
    const Case cases[] = {{30, 1.0f, 3.0f}, {0, 1.0f, 90.0f}, {-4, 1.0f, 90.0f}, {10, 2.0f, 18.0f}};
    for (const Case& c : cases) {
        // Stored before the manager is created, because the window is worked out when it starts.
        // Each case therefore uses a new manager.
        Game::BaseProfile::StoreValue(std::int32_t{c.pedestrians}, "MaxCountPedestrians");
        ComboManager& m = object("Combo").addComponent<ComboManager>();
        m.AutoCalculateMult = c.mult;
        frame();
        EXPECT_FLOAT_EQ(m.maxTimeBetweenKills, c.window) << c.pedestrians;
        EXPECT_FLOAT_EQ(m.MaxTimeBetweenKills, c.window);
    }
    // These managers have no panel, text or slider assigned. That is only reported as information,
    // and the window is still calculated.
    EXPECT_TRUE(log.hasContaining(LogLevel::Info, "Some components of ComboManager was NOT be seted."));
}

// Kills, each with the weapon in hand and a pause before it, and the combo
// counts after each.
TEST_F(Combos, KillsWithinTheWindowCountPerCombo) {
    struct Kill {
        float pauseBefore;
        int slot;
        int overall, weapon;
        WeaponNameList weaponName;
    };
    // Each kill opens the window anew, so the fourth still counts although 6.9 s have passed since
    // the first. Changing to the knife puts the weapon count back to 1 while the overall count
    // goes on to 3.
    const Kill kills[] = {
        {0.0f, 0, 1, 1, WeaponNameList::Glock}, {2.0f, 0, 2, 2, WeaponNameList::Glock},
        {2.0f, 1, 3, 1, WeaponNameList::Knife}, {2.9f, 1, 4, 2, WeaponNameList::Knife},
        {4.0f, 1, 1, 1, WeaponNameList::Knife},  // past the window: a new combo
    };
    start();
    int n = 0;
    for (const Kill& k : kills) {
        SCOPED_TRACE(n);
        later(k.pauseBefore);
        // The slot is changed after the pause and right before the kill, so the kill is credited
        // to the new weapon.
        holder->ChooseSlot(k.slot);
        kill("Victim" + std::to_string(n++));
        EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, k.overall);
        EXPECT_EQ(combos->WeaponComboInfo().ComboMultiplier, k.weapon);
        EXPECT_EQ(combos->WeaponComboInfo().WeaponNameInList, k.weaponName);
    }
    EXPECT_EQ(overall, (std::vector<int>{1, 2, 3, 4, 1}));
    EXPECT_EQ(weapon, (std::vector<int>{1, 2, 1, 2, 1}));
    later(3.1f);
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 0) << "the window ran out";
    EXPECT_EQ(combos->WeaponComboInfo().WeaponNameInList, WeaponNameList::None);
}

TEST_F(Combos, AnAbilityKillCountsForTheAbilityAndTwoKillsInOneFrameCountTwice) {
    start();
    Game::HitEntity& first = entity("First", {0, 0, 5}, Game::Faction::Police);
    Game::HitEntity& second = entity("Second", {0, 0, 7}, Game::Faction::Police);
    // Set before the hit, because the kill is processed inside OnHit. It takes precedence over the
    // pistol in the hero's hand.
    first.KilledByAbillity = WeaponNameList::SuperKick;
    first.OnHit(Game::DamageType::Bullet, hero, 1000.0f, {}, {0, 0, 1}, 0.0f);
    EXPECT_EQ(combos->WeaponComboInfo().WeaponNameInList, WeaponNameList::SuperKick);
    // No frame passes between the two hits. Both must be handled as they happen: a manager that
    // looked once per frame would see one kill, or just the last victim.
    second.OnHit(Game::DamageType::Bullet, hero, 1000.0f, {}, {0, 0, 1}, 0.0f);
    EXPECT_EQ(overall, (std::vector<int>{1, 2}));
    EXPECT_EQ(weapon, (std::vector<int>{1, 1})) << "the pistol's kill breaks the kick's combo";
    EXPECT_EQ(combos->OverallComboInfo().LastVictim.get(), &second);
}

TEST_F(Combos, VehicleKillsCountForNothingAndKillsFromAVehicleOnlyOverall) {
    start();
    GameObject& car = object("Car");
    Game::VehicleStatus& status = car.addComponent<Game::VehicleStatus>();
    status.Faction = Game::Faction::Civilian;
    // Health of 10 against 1000 damage, so the car is certainly destroyed and the empty list is
    // not due to its survival.
    status.Health.Max = status.Health.Current = 10.0f;
    status.OnHit(Game::DamageType::Bullet, hero, 1000.0f, {}, {0, 0, 1}, 0.0f);
    EXPECT_TRUE(overall.empty());
    // From a vehicle the weapon held by the hero is not what killed, so the overall event arrives
    // and the weapon event does not.
    interactions->inVehicle = true;
    kill();
    EXPECT_EQ(overall, (std::vector<int>{1}));
    EXPECT_TRUE(weapon.empty());
}

TEST_F(Combos, TheMeterShowsTheComboAndRunsDown) {
    start();
    EXPECT_FALSE(combos->ComboPanel->gameObject().activeSelf()) << "hidden at start";
    Game::SpecialWeaponComboController& special = object("Special").addComponent<Game::SpecialWeaponComboController>();
    // The meter is shown for a weapon with a linked controller, here the knife. The pistol has
    // none, which is what the last step of this test relies on.
    special.LinkedWeapon = Ref<Game::Weapon>(knife);
    frame();
    holder->ChooseSlot(1);
    kill();
    frame();
    EXPECT_TRUE(combos->ComboPanel->gameObject().activeSelf());
    // The name comes from the weapon's Name field, "Blade", and not from its entry in the weapon
    // list.
    EXPECT_EQ(meterText->text, "X1 COMBO with Blade");
    later(1.5f);
    // The slider shows the share of the window still left: 1.5 s of 3 s gives 0.5. A further 1.6 s
    // makes 3.1 s and closes the meter.
    EXPECT_NEAR(slider->value(), 0.5f, 0.02f);
    later(1.6f);
    EXPECT_FALSE(combos->ComboPanel->gameObject().activeSelf());
    EXPECT_EQ(meterText->text, "");
    holder->ChooseSlot(0);
    kill("Other");
    EXPECT_FALSE(combos->ComboPanel->gameObject().activeSelf()) << "another weapon's combo hides the meter";
}

TEST_F(Combos, ThePlayersDeathEndsTheCombo) {
    start();
    kill();
    // Only the event is raised and the hero stays alive, so the next kill can show that counting
    // starts again from 1.
    deaths->PlayerDiedEvent.raise(time().now());
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 0);
    kill("Next");
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 1);
}

// --- buffs -----------------------------------------------------------------------

class Buffs : public Combos {
protected:
    // A special controller of the knife with one trigger of `from` kills.
    template <class T>
    T& buff(int from = 1, bool weaponDependent = true) {
        // Call this after start, and once per test, since it uses the knife and holder and
        // overwrites the controller pointer. Further effects are added to the same object through
        // that pointer.
        GameObject& o = object("Special");
        special = &o.addComponent<Game::SpecialWeaponComboController>();
        special->WeaponDependent = weaponDependent;
        special->LinkedWeapon = Ref<Game::Weapon>(knife);
        T& b = o.addComponent<T>();
        // The count is a threshold and not an exact match: with 1, the second, third and fourth
        // kills fire the effect as well. The trigger is filled in before the first frame of the
        // controller and the effect.
        special->comboEffectTriggers.push_back({from, {Ref<ComboManager::BaseComboEffect>(&b)}});
        frame();
        // Puts the knife in hand, as a weapon-dependent controller reacts to kills made with its
        // linked weapon.
        holder->ChooseSlot(1);
        return b;
    }
    Game::SpecialWeaponComboController* special = nullptr;
};

TEST_F(Buffs, ADamageBurstStacksUpToItsMaximumAndEndsAtOnce) {
    start();
    Game::DamageBurstCombo& burst = buff<Game::DamageBurstCombo>();
    burst.MaxStacks = 3;
    burst.EffectDuration = 5.0f;
    // Each stack adds 10% of the original damage of 20, so the steps are 2 each and do not
    // compound: 22, 24, 26. The fourth kill is over the maximum of 3 stacks and adds nothing.
    const float expected[] = {22.0f, 24.0f, 26.0f, 26.0f};
    for (int i = 0; i < 4; ++i) {
        kill("Victim" + std::to_string(i));
        EXPECT_FLOAT_EQ(knife->Damage, expected[i]) << i;
        later(1.0f);
    }
    EXPECT_EQ(burst.currStacks, 3);
    // The fourth kill restarted the 5 s timer and 1 s has already passed, so 4.1 s more is just
    // past the end. All three stacks go together and not one by one.
    later(4.1f);
    EXPECT_FALSE(burst.IsActive());
    EXPECT_FLOAT_EQ(knife->Damage, 20.0f);
    EXPECT_EQ(burst.currStacks, 0);
}

TEST_F(Buffs, ARepeatedStartRestartsOrExtendsTheTimer) {
    struct Case {
        bool stackable;
        float endsAfter;
    };
    // The second start comes after 4 s of a 5 s buff: restarting gives 4 + 5 = 9, extending gives
    // 5 + 5 = 10.
    const Case cases[] = {{false, 9.0f}, {true, 10.0f}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stackable);
        Game::EnrageCombo& enrage = object("Enrage").addComponent<Game::EnrageCombo>();
        Game::BaseFX& fx = object("Fx").addComponent<Game::BaseFX>();
        enrage.VFX = Ref<Game::BaseFX>(&fx);
        enrage.StackableDuration = c.stackable;
        frame();
        const float t0 = time().now();
        // Started directly with an empty combo record, so the timer is tested without a controller
        // or a kill.
        enrage.StartEffect(ComboManager::ComboInfo{});
        later(4.0f);
        enrage.StartEffect(ComboManager::ComboInfo{});
        EXPECT_TRUE(fx.IsActive()) << "the visual effect follows the buff";
        EXPECT_FLOAT_EQ(fx.EffectDuration, 5.0f);
        // The stop time is kept as game time and not as seconds remaining, hence the subtraction
        // of the start.
        EXPECT_NEAR(enrage.timeToStop - t0, c.endsAfter, 0.03f);
        while (enrage.IsActive() && time().now() - t0 < 12.0f) frame();
        // The loop above gives up after 12 s, so a buff that fails to end makes this check fail
        // instead of hanging the test.
        EXPECT_NEAR(time().now() - t0, c.endsAfter, 0.05f);
        EXPECT_FALSE(fx.IsActive());
    }
}

TEST_F(Buffs, AComboCountAtTheStackMaximumAddsNoStack) {
    start();
    Game::DamageBurstCombo& burst = buff<Game::DamageBurstCombo>();
    burst.MaxStacks = 2;
    // With this flag the stack count is taken from the combo count before the start tries to add
    // its own stack. A count of 2 already fills both stacks; a count of 1 leaves room for one
    // more, giving 20 + 2 x 2 = 24.
    burst.MultAsStackCount = true;
    ComboManager::ComboInfo info;
    info.ComboMultiplier = 2;
    burst.StartEffect(info);
    EXPECT_EQ(burst.currStacks, 2);
    EXPECT_FLOAT_EQ(knife->Damage, 20.0f) << "no stack added, so no damage added";
    EXPECT_TRUE(burst.IsActive()) << "but the timer runs";
    info.ComboMultiplier = 1;
    burst.StartEffect(info);
    EXPECT_FLOAT_EQ(knife->Damage, 24.0f) << "from a count of 1 the start adds the second stack";
}

TEST_F(Buffs, DefenceAndSpeedBurstsChangeThePlayerUntilTheyEnd) {
    start();
    hero->Defence.SetValue(Game::DamageType::Bullet, 0.1f);
    // The base values are set before the buff is created, as the increases are worked out from
    // them: 10% per stack, so two stacks turn 6.0 into 7.2 and 2.0 into 2.4.
    animation->airSpeed = 6.0f;
    animation->ClimbingSpeed = 2.0f;
    animation->SetSpeedMults({1.0f, 1.0f});
    Game::DefenceBurstCombo& defence = buff<Game::DefenceBurstCombo>();
    defence.MaxStacks = 2;
    defence.DefencePerStack.SetValue(Game::DamageType::Bullet, 0.2f);
    Game::SpeedBurstCombo& speed = special->gameObject().addComponent<Game::SpeedBurstCombo>();
    speed.MaxStacks = 2;
    // Both effects hang on the same trigger, so each kill gives one stack of defence and one of
    // speed.
    special->comboEffectTriggers[0].ComboEffects.emplace_back(&speed);
    frame();
    kill("A");
    kill("B");
    EXPECT_NEAR(hero->Defence.GetValue(Game::DamageType::Bullet), 0.5f, 1e-6f) << "0.1 + 0.2 x 2";
    EXPECT_FLOAT_EQ(animation->airSpeed, 7.2f);
    EXPECT_FLOAT_EQ(animation->ClimbingSpeed, 2.4f);
    EXPECT_FLOAT_EQ(animation->SpeedMults().x, 1.2f);
    EXPECT_FLOAT_EQ(animation->SpeedMults().y, 1.2f);
    // Getting into a vehicle stops the buffs before their time is up, and the values must return
    // exactly to the starting ones.
    hero->PlayerGetInOutVehicleEvent.raise(true);
    EXPECT_NEAR(hero->Defence.GetValue(Game::DamageType::Bullet), 0.1f, 1e-6f) << "a vehicle entry stops the buffs";
    EXPECT_FLOAT_EQ(animation->airSpeed, 6.0f);
    EXPECT_FLOAT_EQ(animation->SpeedMults().x, 1.0f);
}

// The knock-down protections are shared counted switches: the buff takes back
// what it added, and a stop while inactive leaves another source's count.
TEST_F(Buffs, ImmunityToFallsTakesBackOnlyItsOwnCounts) {
    start();
    Game::ImuneToFallCombo& immune = buff<Game::ImuneToFallCombo>();
    immune.CollisionInvul = true;
    immune.ExplosionInvul = true;
    // One count from another source. With the buff's own it makes 2, and after the stop exactly
    // this one must remain.
    hero->SetRDCollInvul(true);  // a flight also protects
    kill();
    EXPECT_EQ(hero->RDCollInvulCount(), 2);
    EXPECT_EQ(hero->RDExpInvulCount(), 1);
    immune.StopEffect();
    EXPECT_EQ(hero->RDCollInvulCount(), 1);
    EXPECT_EQ(hero->RDExpInvulCount(), 0);
    immune.StopEffect();
    // The player's death is another way a stop can arrive. With the buff already inactive it must
    // not take the count that belongs to the flight.
    deaths->PlayerDiedEvent.raise(time().now());
    EXPECT_EQ(hero->RDCollInvulCount(), 1) << "stopping an inactive buff takes nothing";
}

TEST_F(Buffs, ExperienceAndHealthBurstsPayOnceByTheComboCount) {
    struct Case {
        int combo;
        int experience;
        float health;
    };
    // Victims worth 100 experience; the hero has 100 of 200 health.
    const Case cases[] = {{4, 20, 40.0f}, {10, 50, 100.0f}, {30, 100, 100.0f}};
    start();
    Game::ExperienceBurstCombo& xp = object("Xp").addComponent<Game::ExperienceBurstCombo>();
    Game::HPRegenCombo& hp = object("Hp").addComponent<Game::HPRegenCombo>();
    frame();
    // This victim is not killed. It only supplies the worth of 100 that the experience buff reads
    // from the combo record.
    Game::HitEntity& victim = entity("Victim", {0, 0, 5}, Game::Faction::Police);
    victim.ExperienceForAKill = 100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        ComboManager::ComboInfo info;
        info.ComboMultiplier = c.combo;
        info.LastVictim = Ref<Game::HitEntity>(&victim);
        const int before = experience();
        // Reset for each case, as the previous one raised it.
        hero->Health.Current = 100.0f;
        xp.StartEffect(info);
        hp.StartEffect(info);
        EXPECT_EQ(experience() - before, c.experience);
        EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f + c.health);
        // The payment is made inside the start and no timer is left running, so the effect is
        // inactive straight away.
        EXPECT_FALSE(xp.IsActive());
    }
    // At 190 the gain is still 100, the same as at 100, so it does not depend on the current
    // health.
    hero->Health.Current = 190.0f;
    ComboManager::ComboInfo info;
    info.ComboMultiplier = 10;
    hp.StartEffect(info);
    EXPECT_FLOAT_EQ(hero->Health.Current, 290.0f) << "health may pass the maximum";
}

// A finisher fires once at its count, stops the other effects and keeps the
// controller silent for its duration; then the weapon combo starts from 0.
TEST_F(Buffs, AFinisherBlocksCombosForItsDuration) {
    start();
    Game::DamageBurstCombo& burst = buff<Game::DamageBurstCombo>(1);
    burst.MaxStacks = 5;
    // Without a timer the burst can only end by being stopped, so its end below is the finisher's
    // doing. The maximum of 5 stacks is out of reach and does not interfere.
    burst.EffectDuration = 0.0f;
    Game::EnrageCombo& finisher = special->gameObject().addComponent<Game::EnrageCombo>();
    finisher.IsFinisher = true;
    finisher.EffectDuration = 10.0f;
    // The third kill meets both triggers, 1 and 3, and the finisher must win: the burst is stopped
    // and its damage taken back.
    special->comboEffectTriggers.push_back({3, {Ref<ComboManager::BaseComboEffect>(&finisher)}});
    frame();
    kill("A");
    kill("B");
    EXPECT_FLOAT_EQ(knife->Damage, 24.0f);
    kill("C");
    EXPECT_TRUE(finisher.IsActive());
    EXPECT_FALSE(burst.IsActive()) << "the finisher stopped the others";
    EXPECT_FLOAT_EQ(knife->Damage, 20.0f);
    EXPECT_FALSE(special->comboAllowed);
    // 2 s is inside the 3 s window, so kill D would have continued the combo and started the burst
    // if the controller were not blocked.
    later(2.0f);
    kill("D");
    EXPECT_FALSE(burst.IsActive()) << "blocked";
    // 2.0 + 8.2 = 10.2 s, just past the finisher's 10 s, which lets the controller react again.
    later(8.2f);
    EXPECT_TRUE(special->comboAllowed);
    EXPECT_EQ(combos->WeaponComboInfo().ComboMultiplier, 0);
    kill("E");
    EXPECT_TRUE(burst.IsActive());
    // One stack on the original 20, showing that nothing of the earlier stacks was left over.
    EXPECT_FLOAT_EQ(knife->Damage, 22.0f);
}

TEST_F(Buffs, AControllerWithoutItsWeaponNeverFires) {
    start();
    GameObject& o = object("Lonely");
    Game::SpecialWeaponComboController& lonely = o.addComponent<Game::SpecialWeaponComboController>();
    // LinkedWeapon is left unset on purpose. The flag turns on the log that the check below looks
    // for.
    lonely.DebugLog = true;
    Game::EnrageCombo& enrage = o.addComponent<Game::EnrageCombo>();
    lonely.comboEffectTriggers.push_back({1, {Ref<ComboManager::BaseComboEffect>(&enrage)}});
    frame();
    EXPECT_FALSE(lonely.comboAllowed);
    // The expected text is Russian for "Combo is blocked!" and is matched as written, so a change
    // to the logged wording has to be made here too.
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "Комбо заблокированно!"));
    kill();
    EXPECT_FALSE(enrage.IsActive());
}

}  // namespace
