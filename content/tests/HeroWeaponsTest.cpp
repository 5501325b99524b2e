// The hero armed from weapon items with every weapon template, fighting
// police targets: rate of fire, magazines and reloads from the shared stored
// reserve, range and spread, damage through the targets' defence, the melee
// windows of the knife and the fists, the launchers' projectiles.
#include <gtest/gtest.h>

#include <string>

#include "content/tests/HeroFixture.hpp"
#include "content/weapons/WeaponTemplates.hpp"
#include "economy/ShopManager.hpp"
#include "economy/items/GameItemAmmo.hpp"
#include "economy/items/GameItemWeapon.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Text.hpp"
#include "player/body/MeleeAttackState.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/sensors/SurfaceSensor.hpp"
#include "weapons/BloodHitEffect.hpp"
#include "weapons/SparksHitEffect.hpp"
#include "weapons/ammo/AmmoManager.hpp"
#include "weapons/ammo/JointAmmoContainer.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/melee/MeleeDamageTrigger.hpp"
#include "weapons/melee/MeleeWeapon.hpp"
#include "weapons/projectiles/Projectile.hpp"
#include "weapons/projectiles/RangeWeaponProjectile.hpp"
#include "weapons/ranged/RangedWeapon.hpp"

using namespace engine;
using Game::AmmoTypes;
using Game::Shop::ShopManager;

namespace {

class HeroWeapons : public herotest::HeroTest {
protected:
    void SetUp() override {
        object("AmmoManager").addComponent<Game::AmmoManager>();
        spawn();
        run(0.2f);
        holder = body->get<Game::WeaponController>();
        ASSERT_NE(holder, nullptr);
        holder->Initialization();
    }
    // The ammunition item of a kind with `stored` rounds in the shop's table.
    Game::GameItemAmmo& ammo(int id, AmmoTypes type, int stored) {
        ShopManager::SetBIValue(id, stored, false);
        Game::GameItemAmmo& i = object("Ammo" + std::to_string(id)).addComponent<Game::GameItemAmmo>();
        i.ID = id;
        i.AmmoType = type;
        i.ShopVariables.PerStackAmount = 10;
        i.Init();
        Game::AmmoManager::Instance()->UpdateAmmo(type);
        return i;
    }
    // The template's weapon through an item, in a free slot of its kind, in hand.
    template <class W = Game::Weapon>
    W& arm(std::string_view templ, int itemId) {
        GameObject* t = engine.world().templateObject(templ);
        EXPECT_NE(t, nullptr) << templ;
        Game::GameItemWeapon& item = object("Item" + std::to_string(itemId)).addComponent<Game::GameItemWeapon>();
        item.ID = itemId;
        item.Weapon = Ref<Game::Weapon>(t->get<Game::Weapon>());
        const int slot = holder->WeaponSet.GetEmptySlotOfTypeInt(Game::WeaponController::GetTargetSlot(*item.Weapon));
        EXPECT_GE(slot, 0) << templ;
        EXPECT_EQ(holder->EquipWeapon(item, slot, false), 0);
        holder->ChooseSlot(slot);
        W* w = dynamic_cast<W*>(holder->CurrentWeapon());
        EXPECT_NE(w, nullptr) << templ;
        return *w;
    }
    // A police target `ahead` metres straight ahead (+z) of the muzzle of the
    // weapon in hand (of the hand for a melee weapon), with a bullet and
    // energy defence of 0.5.
    Game::HitEntity& target(float ahead, float health = 10000.0f, Vec3 size = {1, 2, 0.5f}) {
        const Game::Weapon* w = holder->CurrentWeapon();
        const auto* r = dynamic_cast<const Game::RangedWeapon*>(w);
        const Vec3 from = r && r->Muzzle ? r->Muzzle->position() : w->transform().position();
        GameObject& o = object("Target");
        o.setLayer(engine.settings().layerFromName("Character"));
        o.transform().setPosition(from + Vec3{0.0f, 0.0f, ahead});
        o.addComponent<BoxCollider>().setSize(size);
        Game::HitEntity& e = o.addComponent<Game::HitEntity>();
        e.Faction = Game::Faction::Police;
        e.Health.Max = e.Health.Current = health;
        e.HitEffect = static_cast<Game::HitEffectType>(-1);
        e.Defence.SetValue(Game::DamageType::Bullet, 0.5f);
        e.Defence.SetValue(Game::DamageType::Energy, 0.5f);
        run(0.04f);
        return e;
    }
    // Holds the trigger along the hand's forward axis for `seconds`: an
    // attack each frame, as the shooting animation asks; returns the shots.
    int fire(Game::Weapon& w, float seconds) {
        int shots = 0;
        w.PerformAttackEvent.add([&shots](Game::Weapon*) { ++shots; });
        const Vec3 dir = w.transform().forward();
        holder->Attack(Vec3{0.0f, 0.0f, 1.0f});
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
            if (auto* r = dynamic_cast<Game::RangedWeapon*>(&w)) r->GetRangedAttackState();
            holder->AttackWithWeapon();
            frame();
        }
        (void)dir;
        w.PerformAttackEvent.clear();
        return shots;
    }

    // The projectiles in flight now.
    int inFlight() {
        int n = 0;
        for (Game::Projectile* p : world().findAll<Game::Projectile>())
            if (p->gameObject().activeInHierarchy()) ++n;
        return n;
    }

    Game::WeaponController* holder = nullptr;
};

TEST_F(HeroWeapons, EveryTemplateFitsASlotOfTheHerosSet) {
    int id = 600;
    for (std::string_view name : content::weapons::kAllWeapons) {
        if (name == content::weapons::kFists) continue;
        SCOPED_TRACE(std::string(name));
        Game::Weapon& w = arm(name, ++id);
        EXPECT_TRUE(w.gameObject().activeInHierarchy());
        EXPECT_EQ(holder->WeaponSet.Slots[static_cast<std::size_t>(holder->currentSlotIndex)]
                      .WeaponPrefab->gameObject()
                      .name(),
                  name);
        holder->UnEquipWeapon(holder->currentSlotIndex);
    }
    holder->ActivateFists();
    ASSERT_NE(holder->CurrentWeapon(), nullptr) << "the fists are part of the body";
    EXPECT_EQ(holder->CurrentWeapon()->WeaponNameInList, Game::WeaponNameList::Fists);
}

TEST_F(HeroWeapons, TheBodyTellsTheKindOfWeaponInHandAndWhetherItHasRoundsLeft) {
    holder->ActivateFists();
    EXPECT_EQ(player->GetWeaponType(), Game::WeaponArchetype::Melee);
    EXPECT_EQ(player->GetRangedWeaponType(), Game::RangedWeaponType::None);
    EXPECT_TRUE(player->CheckWeaponAmmoExist()) << "a melee weapon needs no rounds";

    const GameObject* pistolTemplate = engine.world().templateObject(content::weapons::kPistol);
    ASSERT_NE(pistolTemplate, nullptr);
    ammo(950, pistolTemplate->get<Game::Weapon>()->AmmoType, 0);
    auto& pistol = arm<Game::RangedWeapon>(content::weapons::kPistol, 951);
    EXPECT_EQ(player->GetWeaponType(), Game::WeaponArchetype::Ranged);
    EXPECT_EQ(player->GetRangedWeaponType(), pistol.RangedWeaponType);
    pistol.SetAmmoInCartridgeCount(2);
    EXPECT_TRUE(player->CheckWeaponAmmoExist());
    pistol.SetAmmoInCartridgeCount(0);
    ASSERT_EQ(pistol.AmmoCount(), 0) << "an empty reserve";
    EXPECT_FALSE(player->CheckWeaponAmmoExist()) << "an empty firearm";

    // Asked for a kind of weapon, the body takes the first listed one of it that can serve.
    holder->ActivateFists();
    holder->AddWeaponInList(holder->CurrentWeapon());
    holder->AddWeaponInList(&pistol);
    EXPECT_FALSE(player->ChangeTypeOfWeapon(Game::WeaponArchetype::Ranged)) << "the only firearm is empty";
    EXPECT_EQ(holder->CurrentWeapon()->Name, "Fists");
    pistol.SetAmmoInCartridgeCount(2);
    EXPECT_TRUE(player->ChangeTypeOfWeapon(Game::WeaponArchetype::Ranged));
    EXPECT_EQ(holder->CurrentWeapon(), &pistol);
    EXPECT_FALSE(player->ChangeTypeOfWeapon(Game::WeaponArchetype::Grenade)) << "no grenade in the set";

    // A body with no weapon holder counts as bare-handed.
    Game::Human& bare = object("Bare").addComponent<Game::Human>();
    EXPECT_EQ(bare.GetWeaponType(), Game::WeaponArchetype::Melee);
    EXPECT_TRUE(bare.CheckWeaponAmmoExist());
    EXPECT_FALSE(bare.ChangeTypeOfWeapon(Game::WeaponArchetype::Melee));
}

TEST_F(HeroWeapons, SwimmingPutsTheFistsInHand) {
    arm(content::weapons::kPistol, 952);
    driver->SurfaceSensor->waterHeight = 5.0f;
    player->Human::Swim();
    ASSERT_NE(holder->CurrentWeapon(), nullptr);
    EXPECT_EQ(holder->CurrentWeapon()->Name, "Fists");
    player->Human::Swim();
    EXPECT_EQ(holder->CurrentWeapon()->Name, "Fists") << "the fists stay in hand";
}

// Each firearm, held for 1.2 s against a near target: its shots follow its
// delay and magazine, each hit takes its damage through the target's defence
// of 0.5, and the rounds come out of the shared reserve.
TEST_F(HeroWeapons, FirearmsShootAtTheirRateThroughDefenceFromTheSharedReserve) {
    struct Case {
        std::string_view templ;
        AmmoTypes ammo;
        int stored;
    };
    const Case cases[] = {
        {content::weapons::kPistol, AmmoTypes::mm9, 40},
        {content::weapons::kRifle, AmmoTypes::NATO556mm, 100},
        {content::weapons::kLaser, AmmoTypes::Battery, 30},
    };
    int id = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ));
        Game::GameItemAmmo& item = ammo(++id, c.ammo, c.stored);
        auto& gun = arm<Game::RangedWeapon>(c.templ, ++id);
        const int magazine = gun.AmmoCartridgeCapacity;
        EXPECT_EQ(gun.ammoInCartridgeCount, std::min(magazine, c.stored)) << "loaded from the reserve when taken";
        EXPECT_EQ(gun.AmmoContainer->AmmoCount(), c.stored - gun.ammoInCartridgeCount);
        EXPECT_EQ(ShopManager::GetBIValue(item.ID, false), c.stored - gun.ammoInCartridgeCount) << "and stored";
        Game::HitEntity& t = target(6.0f);
        run(1.0f);
        const int shots = fire(gun, 1.2f);
        const int byRate = static_cast<int>(1.2f / gun.AttackDelay) + 1;
        EXPECT_LE(shots, std::min(byRate, magazine));
        EXPECT_GE(shots, std::min(byRate - 2, magazine));
        EXPECT_FLOAT_EQ(t.Health.Current,
                        10000.0f - static_cast<float>(shots) * gun.Damage * (1.0f - (0.5f - gun.DefenceIgnorence)));
        EXPECT_EQ(gun.ammoInCartridgeCount + gun.AmmoContainer->AmmoCount() + shots, c.stored);
        world().destroy(t.gameObject());
        holder->UnEquipWeapon(holder->currentSlotIndex);
        run(0.1f);
    }
}

TEST_F(HeroWeapons, AnEmptyMagazineReloadsFromTheReserveAndStoresWhatIsLeft) {
    Game::GameItemAmmo& item = ammo(801, AmmoTypes::mm9, 15);
    auto& pistol = arm<Game::RangedWeapon>(content::weapons::kPistol, 802);
    EXPECT_EQ(holder->AmmoText.get(), nullptr) << "the test hero has no HUD";
    target(6.0f);
    run(1.0f);
    const int shots = fire(pistol, 12 * pistol.AttackDelay + pistol.RechargeDelay + 0.5f);
    EXPECT_GT(shots, 12) << "the reload refilled the magazine";
    EXPECT_EQ(pistol.ammoInCartridgeCount + pistol.AmmoContainer->AmmoCount(), 15 - shots);
    EXPECT_EQ(ShopManager::GetBIValue(item.ID, false), 0) << "the reload stored the emptied reserve";
    // Out of everything: the state query never reports a shot, and nothing reloads.
    fire(pistol, 3.0f);
    EXPECT_EQ(pistol.AmmoCount(), 0);
    EXPECT_EQ(pistol.GetRangedAttackState(), Game::RangedAttackState::Idle);
    EXPECT_FALSE(pistol.IsRecharging);
    EXPECT_EQ(pistol.AmmoCountText(), "0 / 0");
}

TEST_F(HeroWeapons, SwitchingWeaponMidReloadComesBackFull) {
    Game::GameItemAmmo& item = ammo(811, AmmoTypes::NATO556mm, 100);
    auto& rifle = arm<Game::RangedWeapon>(content::weapons::kRifle, 812);
    const int rifleSlot = holder->currentSlotIndex;
    ASSERT_EQ(rifle.ammoInCartridgeCount, 30);
    target(6.0f);
    run(1.0f);
    const int shots = fire(rifle, 25 * rifle.AttackDelay + 0.01f);
    ASSERT_GT(shots, 20);
    rifle.RechargeCall();
    ASSERT_TRUE(rifle.IsRecharging);
    holder->ActivateFists();
    EXPECT_FALSE(rifle.IsRecharging);
    EXPECT_EQ(rifle.ammoInCartridgeCount, 30) << "a reload cut short by putting the weapon away completes at once";
    EXPECT_EQ(rifle.AmmoContainer->AmmoCount(), 70 - shots);
    EXPECT_EQ(ShopManager::GetBIValue(item.ID, false), 70 - shots) << "and the reserve is stored";
    holder->ChooseSlot(rifleSlot);
    EXPECT_EQ(rifle.ammoInCartridgeCount, 30);
    EXPECT_EQ(rifle.AmmoCountText(), "30 / " + std::to_string(70 - shots));
}

TEST_F(HeroWeapons, RangeLimitsTheShotAndTheShotgunSpreadsItsPellets) {
    ammo(821, AmmoTypes::mm9, 50);
    auto& pistol = arm<Game::RangedWeapon>(content::weapons::kPistol, 822);
    Game::HitEntity& far = target(pistol.AttackDistance + 5.0f, 10000.0f, {20, 20, 0.5f});
    run(1.0f);
    fire(pistol, 0.5f);
    EXPECT_FLOAT_EQ(far.Health.Current, 10000.0f) << "out of range";
    world().destroy(far.gameObject());
    holder->UnEquipWeapon(holder->currentSlotIndex);

    ammo(823, AmmoTypes::cal12, 50);
    auto& shotgun = arm<Game::RangedWeapon>(content::weapons::kShotgun, 824);
    EXPECT_EQ(shotgun.ShotgunBulletsCount, 8);
    // A wall of targets 10 m ahead: a 6 degree cone reaches about 1.05 m
    // from the aim, so every pellet lands, but not all in the same place.
    Game::HitEntity& wall = target(10.0f, 10000.0f, {6, 6, 0.5f});
    int hits = 0;
    shotgun.InflictDamageEvent.add(
        [&](Game::Weapon*, Game::HitEntity*, Game::HitEntity*, Vec3, Vec3, float) { ++hits; });
    run(1.0f);
    shotgun.GetRangedAttackState();
    shotgun.Attack(player, Vec3{0.0f, 0.0f, 1.0f});
    EXPECT_EQ(hits, 8) << "one shell, eight pellets";
    EXPECT_EQ(shotgun.ammoInCartridgeCount, 5);
    EXPECT_LT(wall.Health.Current, 10000.0f);
}

// A shot at a target shows the target's kind of hit effect where the shot
// struck it: the scene's rig of that kind moves there and emits, the other
// kind's rig stays as it was.
TEST_F(HeroWeapons, AShotShowsTheTargetsHitEffectAtTheHitPoint) {
    GameObject& bloodRig = object("BloodHitEffect");
    Game::BloodHitEffect& blood = bloodRig.addComponent<Game::BloodHitEffect>();
    GameObject& sparksRig = object("SparksHitEffect");
    Game::SparksHitEffect& sparks = sparksRig.addComponent<Game::SparksHitEffect>();
    for (Game::BaseHitEffect* rig :
         {static_cast<Game::BaseHitEffect*>(&blood), static_cast<Game::BaseHitEffect*>(&sparks)}) {
        ParticleSystem& p = rig->gameObject().createChild("Burst").addComponent<ParticleSystem>();
        p.emission.rateOverTime = 0.0f;  // only what a hit emits
        rig->transform().setPosition({0, -50, 0});
    }
    blood.m_Particles.emplace_back(bloodRig.getInChildren<ParticleSystem>());
    sparks.m_Particles.emplace_back(sparksRig.getInChildren<ParticleSystem>());
    struct Case {
        const char* label;
        Game::HitEffectType effect;
        GameObject* shown;
        GameObject* idle;
    };
    const Case cases[] = {
        {"blood", Game::HitEffectType::Blood, &bloodRig, &sparksRig},
        {"sparks", Game::HitEffectType::Sparks, &sparksRig, &bloodRig},
    };
    ammo(861, AmmoTypes::mm9, 50);
    auto& pistol = arm<Game::RangedWeapon>(content::weapons::kPistol, 862);
    const Vec3 muzzle = pistol.Muzzle->position();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Game::HitEntity& t = target(6.0f);
        t.HitEffect = c.effect;
        run(1.0f);
        const Vec3 idleAt = c.idle->transform().position();
        const int idleCount = c.idle->getInChildren<ParticleSystem>()->particleCount();
        const int shownCount = c.shown->getInChildren<ParticleSystem>()->particleCount();
        pistol.GetRangedAttackState();
        pistol.Attack(player, Vec3{0.0f, 0.0f, 1.0f});
        ASSERT_LT(t.Health.Current, 10000.0f) << "the shot struck";
        const Vec3 hit = pistol.LastHitPosition;
        EXPECT_NEAR(hit.z, muzzle.z + 6.0f - 0.25f, 1e-3f) << "on the target's near face";
        EXPECT_NEAR((c.shown->transform().position() - hit).magnitude(), 0.0f, 1e-3f);
        EXPECT_EQ(c.shown->getInChildren<ParticleSystem>()->particleCount(), shownCount + 1);
        EXPECT_EQ(c.idle->transform().position(), idleAt);
        EXPECT_EQ(c.idle->getInChildren<ParticleSystem>()->particleCount(), idleCount);
        world().destroy(t.gameObject());
        run(0.1f);
    }
}

// The minigun spins up before its first shot, the fire eyes burn stamina.
TEST_F(HeroWeapons, TheMinigunAndTheFireEyesFire) {
    ammo(831, AmmoTypes::mm762, 400);
    auto& minigun = arm<Game::RangedWeapon>(content::weapons::kMinigun, 832);
    Game::HitEntity& t = target(6.0f);
    EXPECT_EQ(fire(minigun, 5.0f), 0) << "still spinning up";
    EXPECT_GT(fire(minigun, 6.0f), 10);
    EXPECT_LT(t.Health.Current, 10000.0f);
    holder->UnEquipWeapon(holder->currentSlotIndex);

    auto& eyes = arm<Game::RangedWeapon>(content::weapons::kFireEyes, 833);
    player->stats.stamina.Current = player->stats.stamina.Max;
    const float before = player->stats.stamina.Current;
    const float health = t.Health.Current;
    run(1.0f);
    const int shots = fire(eyes, 0.65f);
    EXPECT_GE(shots, 2);
    EXPECT_NEAR(player->stats.stamina.Current, before - eyes.EnergyCost * static_cast<float>(shots), eyes.EnergyCost)
        << "each shot costs stamina (which refills a little meanwhile)";
    EXPECT_FLOAT_EQ(t.Health.Current, health - static_cast<float>(shots) * eyes.Damage * 0.5f);
}

// The knife's and the fists' swings open their trigger from a fifth of the
// swing to its end when the melee hook fires; the hit reaches the target
// times the player's melee damage stat, through its melee defence.
TEST_F(HeroWeapons, AMeleeSwingHurtsInItsWindow) {
    struct Case {
        std::string_view templ;
        int itemId;  // 0: the fists, part of the body
    };
    const Case cases[] = {{content::weapons::kKnife, 841}, {content::weapons::kFists, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ));
        if (c.itemId == 0) holder->ActivateFists();
        auto& weapon = c.itemId == 0 ? dynamic_cast<Game::MeleeWeapon&>(*holder->CurrentWeapon())
                                     : arm<Game::MeleeWeapon>(c.templ, c.itemId);
        ASSERT_FALSE(weapon.MeleeAnimations.empty());
        const Vec3 blade = weapon.MeleeAnimations[0].DamageTrigger->transform().position();
        Game::HitEntity& t = target(0.0f, 1000.0f, {0.3f, 0.3f, 0.3f});
        t.transform().setPosition(blade);
        run(0.04f);
        t.Defence.SetValue(Game::DamageType::MeleeHit, 0.2f);
        run(1.0f);
        const float swing = weapon.MeleeAnimations[0].AnimationLength;
        holder->MeleeWeaponAttack(static_cast<int>(weapon.MeleeAnimations[0].AnimationState));
        run(swing / 5.0f - 0.04f);
        EXPECT_FLOAT_EQ(t.Health.Current, 1000.0f) << "before the window";
        run(swing / 2.0f);
        const float expected = weapon.Damage * holder->meleeWeaponDamageMultipler * 0.8f;
        EXPECT_FLOAT_EQ(t.Health.Current, 1000.0f - expected);
        EXPECT_EQ(t.LastHitOwner.get(), player);
        run(swing);
        EXPECT_FLOAT_EQ(t.Health.Current, 1000.0f - expected) << "once per window";
        world().destroy(t.gameObject());
        if (c.itemId != 0) holder->UnEquipWeapon(holder->currentSlotIndex);
        run(0.1f);
    }
}

// The launchers in the hero's hands: one trigger pull sends one projectile
// out of the one-round magazine; it flies to the target, strikes it and
// explodes, the target taking the direct hit and the blast from the hero.
TEST_F(HeroWeapons, TheLaunchersSendAProjectileThatStrikesAndExplodes) {
    struct Case {
        std::string_view templ;
        AmmoTypes ammo;
    };
    const Case cases[] = {
        {content::weapons::kRocketLauncher, AmmoTypes::Rocket},
        {content::weapons::kGrenadeLauncher, AmmoTypes::Grenade},
    };
    int id = 850;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ));
        ammo(++id, c.ammo, 5);
        auto& launcher = arm<Game::RangeWeaponProjectile>(c.templ, ++id);
        EXPECT_EQ(launcher.ammoInCartridgeCount, 1);
        EXPECT_EQ(launcher.AmmoContainer->AmmoCount(), 4);
        Game::HitEntity& t = target(10.0f, 10000.0f, {2, 6, 0.5f});
        run(1.0f);
        EXPECT_EQ(fire(launcher, 0.06f), 1);
        EXPECT_EQ(inFlight(), 1);
        EXPECT_EQ(fire(launcher, 0.5f), 0) << "one round in the magazine, reloading";
        run(1.0f);
        EXPECT_EQ(inFlight(), 0) << "exploded and back in its pool";
        EXPECT_LT(t.Health.Current, 10000.0f - launcher.Damage) << "the direct hit and the blast";
        EXPECT_EQ(t.LastHitOwner.get(), player);
        EXPECT_EQ(launcher.ammoInCartridgeCount + launcher.AmmoContainer->AmmoCount(), 4);
        world().destroy(t.gameObject());
        holder->UnEquipWeapon(holder->currentSlotIndex);
        run(0.1f);
    }
}

}  // namespace
