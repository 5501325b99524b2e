/*
 * Covers the holder's weapon list, where weapons are reached by stepping, index, name or archetype
 * instead of by slot, together with three neighbours: the menu exit that unloads the hero's gun,
 * the damage meter and the weapon panel. The list is filled in the order fist, rifle, pistol
 * before the holder is initialized, and the tests rely on that order. The guns differ in their
 * reserve, which decides whether a gun counts as usable once its magazine has been filled.
 */
#include <gtest/gtest.h>

#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "ui/game/UIGame.hpp"
#include "weapons/holder/DPSMeter.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/holder/WeaponManager.hpp"
#include "weapons/melee/MeleeWeapon.hpp"
#include "weapons/ranged/RangedWeapon.hpp"
#include "weapons/tests/WeaponsFixture.hpp"

using namespace engine;

namespace {

// A holder switching along its list: a fist, a loaded rifle and an empty pistol.
class WeaponList : public weapons_test::CombatScene {
protected:
    void SetUp() override {
        npc = &entity("Npc", {0, 0, 0}, Game::Faction::Gang);
        holder = &npc->gameObject().addComponent<Game::WeaponController>();
        fist = &npc->gameObject().createChild("Fist").addComponent<Game::MeleeWeapon>();
        // With a magazine of 10, a reserve of 20 fills it once and leaves 10, while the pistol's
        // reserve of 0 leaves it empty.
        rifle = &gun("Rifle", 20);
        pistol = &gun("Pistol", 0);
        for (Game::Weapon* w :
             {static_cast<Game::Weapon*>(fist), static_cast<Game::Weapon*>(rifle), static_cast<Game::Weapon*>(pistol)})
            holder->AddWeaponInList(w);
        // The rifle is added a second time on purpose; the list must still end with three entries.
        holder->AddWeaponInList(rifle);
        frames(2);
        holder->Initialization();
    }
    Game::RangedWeapon& gun(const std::string& name, int reserve) {
        GameObject& o = npc->gameObject().createChild(name);
        o.createChild("Muzzle");
        Game::RangedWeapon& g = o.addComponent<Game::RangedWeapon>();
        g.AmmoCartridgeCapacity = 10;
        g.AmmoOutOfCartridgeCount = reserve;
        return g;
    }
    Game::HitEntity* npc = nullptr;
    Game::WeaponController* holder = nullptr;
    Game::MeleeWeapon* fist = nullptr;
    Game::RangedWeapon* rifle = nullptr;
    Game::RangedWeapon* pistol = nullptr;
};

TEST_F(WeaponList, SwitchingWrapsBothWays) {
    EXPECT_EQ(holder->Weapons.size(), 3u) << "a listed weapon is not listed twice";
    holder->InitWeapon(0);
    EXPECT_EQ(holder->CurrentWeapon(), fist);
    // From index 0 a step to the left lands on index 2, the pistol; two steps to the right then go
    // through index 0 to index 1, the rifle.
    holder->SwitchWeapon(false);
    EXPECT_EQ(holder->CurrentWeapon(), pistol) << "left of the first is the last";
    EXPECT_FALSE(fist->gameObject().activeSelf());
    holder->SwitchWeapon(true);
    EXPECT_EQ(holder->CurrentWeapon(), fist);
    holder->SwitchWeapon(true);
    EXPECT_EQ(holder->CurrentWeapon(), rifle);
    // An index past the end is accepted: 5 in a list of three gives the last entry, the pistol.
    EXPECT_EQ(holder->GetWeapon(5), pistol);
    EXPECT_EQ(holder->GetWeapon("Pistol"), pistol);
    EXPECT_EQ(holder->GetWeapon("Bazooka"), fist) << "an unknown name gives the first entry";
}

TEST_F(WeaponList, ChoosingByArchetypeSkipsEmptyFirearms) {
    holder->InitWeapon(0);
    frames(60);
    // The empty pistol is moved ahead of the loaded rifle, so a search that took the first ranged
    // entry would return the wrong gun.
    holder->Weapons = {Ref<Game::Weapon>(fist), Ref<Game::Weapon>(pistol), Ref<Game::Weapon>(rifle)};
    EXPECT_TRUE(holder->ActivateWeaponByType(Game::WeaponArchetype::Ranged));
    EXPECT_EQ(holder->CurrentWeapon(), rifle) << "the pistol has no ammunition";
    // The rifle is in hand when it is removed, so the holder must change weapon first and not keep
    // one that is no longer listed.
    holder->RemoveWeaponFromList(rifle);
    EXPECT_EQ(holder->CurrentWeapon(), fist) << "a melee weapon comes in hand first";
    EXPECT_EQ(holder->Weapons.size(), 2u);
    holder->Weapons.resize(1);
    // The remaining entry is the fist, which does match the archetype; the refusal comes from the
    // length of the list.
    EXPECT_FALSE(holder->ActivateWeaponByType(Game::WeaponArchetype::Melee)) << "needs two listed weapons";
}

TEST_F(WeaponList, LeavingForTheMenuPutsTheHerosWeaponStateAway) {
    Game::UIGame* none = Game::UIGame::Instance();
    EXPECT_EQ(none, nullptr);
    // The screen has to exist before the holders are initialized below, since it is the source of
    // the exit event.
    Game::UIGame& screen = object("UIGame").addComponent<Game::UIGame>();
    GameObject& o = object("Hero");
    Game::Player& hero = o.addComponent<Game::Player>();
    hero.Faction = Game::Faction::Player;
    Game::WeaponController& heroHolder = o.addComponent<Game::WeaponController>();
    Game::RangedWeapon& heroGun = [&]() -> Game::RangedWeapon& {
        GameObject& w = o.createChild("Gun");
        w.createChild("Muzzle");
        Game::RangedWeapon& g = w.addComponent<Game::RangedWeapon>();
        g.AmmoCartridgeCapacity = 10;
        g.AmmoOutOfCartridgeCount = 30;
        return g;
    }();
    heroHolder.WeaponSet.Slots.push_back(
        {Game::WeaponSlotTypes::None, Ref<Game::Weapon>(&heroGun), Ref<Game::Weapon>(&heroGun), {}, {}});
    object("PlayerManager").addComponent<Game::PlayerManager>();
    frames(2);
    heroHolder.Initialization();
    // The fixture initialized this holder when there was no screen. Doing it again gives it the
    // same chance as the hero's holder to react to the event.
    holder->Initialization();
    holder->InitWeapon(1);
    ASSERT_EQ(heroGun.ammoInCartridgeCount, 10);
    ASSERT_EQ(rifle->ammoInCartridgeCount, 10);
    screen.OnExitInMenu.raise();
    // The 10 loaded rounds return to the 20 in reserve, which makes the 30 checked next, so
    // leaving loses no ammunition.
    EXPECT_EQ(heroGun.ammoInCartridgeCount, 0) << "the magazine went back into the reserve";
    EXPECT_EQ(heroGun.AmmoOutOfCartridgeCount, 30);
    EXPECT_EQ(rifle->ammoInCartridgeCount, 10) << "only the default hero's holder";
}

TEST_F(WeaponList, TheDamageMeterCountsRawDamageAndReportsEveryPeriod) {
    GameObject& o = object("Meter");
    Game::DPSMeter& meter = o.addComponent<Game::DPSMeter>();
    meter.Health.Max = meter.Health.Current = 50.0f;
    // A defence of 0.9 would cut the 30 points below to 3, so the reported total shows that it is
    // ignored.
    meter.Defence.SetValue(Game::DamageType::Bullet, 0.9f);
    frame();
    frames(100);
    EXPECT_FALSE(meter.TimerStarted) << "the clock starts with the first hit";
    meter.OnHit(Game::DamageType::Bullet, npc, 20.0f, {}, {0, 0, 1}, 0.0f);
    meter.OnHit(Game::DamageType::Bullet, npc, 10.0f, {}, {0, 0, 1}, 0.0f);
    EXPECT_FLOAT_EQ(meter.Health.Current, 50.0f);
    // These 498 frames are 9.96 s, just short of the period; five more reach 10.06 s. The report
    // then divides 30 damage by 10 s, giving 3.
    frames(498);
    EXPECT_FALSE(log.hasContaining(LogLevel::Info, "Total damage:"));
    frames(5);
    EXPECT_TRUE(log.hasContaining(LogLevel::Info, "Total damage: 30 DPS: 3"));
    // The sum starts again from zero after a report, so one period's hits do not count in the
    // next.
    EXPECT_FLOAT_EQ(meter.curDmg, 0.0f);
}

TEST_F(WeaponList, ClosingTheWeaponPanelHidesIt) {
    Game::WeaponManager& manager = object("WeaponManager").addComponent<Game::WeaponManager>();
    GameObject& panel = object("ChooseWeapon");
    manager.chooseWeaponPanel = Ref<GameObject>(&panel);
    manager.CloseWeaponPanel();
    EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
