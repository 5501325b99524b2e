/*
 * Checks that each kind of ammunition has one shared reserve for the player, and that the live
 * count and the stored count move apart and meet again at known moments. An item's Init gives its
 * kind a container under the manager, and the player's firearms of that kind load from it. The
 * shop keeps the stored number under the item's ID: saving, reloading, unloading or buying writes
 * it, a pickup does not, and a re-read copies it back into the container. Weapons of other owners,
 * or of a kind without a container, use the count in the weapon itself.
 */
#include <gtest/gtest.h>

#include "economy/ShopManager.hpp"
#include "economy/items/GameItemAmmo.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "weapons/ammo/AmmoManager.hpp"
#include "weapons/ammo/EnergyAmmoContainer.hpp"
#include "weapons/ammo/JointAmmoContainer.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/ranged/RangedWeapon.hpp"
#include "weapons/tests/WeaponsFixture.hpp"

using namespace engine;
using Game::AmmoTypes;
using Game::Shop::ShopManager;

namespace {

class Ammo : public weapons_test::CombatScene {
protected:
    // The manager comes before any item, because the containers that items create become children
    // of its object.
    void SetUp() override { manager = &object("AmmoManager").addComponent<Game::AmmoManager>(); }
    // Init is left to the test, so that stored values or a hand-made container can be put in place
    // first. The stack is both what a new container starts with and what one pickup adds.
    Game::GameItemAmmo& item(int id, AmmoTypes type, int stack) {
        Game::GameItemAmmo& i = object("Item" + std::to_string(id)).addComponent<Game::GameItemAmmo>();
        i.ID = id;
        i.AmmoType = type;
        i.ShopVariables.PerStackAmount = stack;
        return i;
    }
    // A player body with a rifle of the kind (magazine 30); the scene's player manager knows it.
    Game::RangedWeapon& playersRifle(AmmoTypes type, const std::string& name = "Rifle") {
        // Only the first call builds the player. A second call, as for the carbine, hangs another
        // weapon on the same body, which is what lets two weapons share one owner.
        if (!hero) {
            GameObject& o = object("Hero");
            hero = &o.addComponent<Game::Player>();
            hero->Faction = Game::Faction::Player;
            object("PlayerManager").addComponent<Game::PlayerManager>();
        }
        GameObject& w = hero->gameObject().createChild(name);
        w.createChild("Muzzle");
        Game::RangedWeapon& r = w.addComponent<Game::RangedWeapon>();
        r.AmmoType = type;
        r.AmmoCartridgeCapacity = 30;
        // Init is not called here, so a magazine is still empty when the test gets the weapon.
        // Tests that need other fields, such as the weapon's own reserve, set them before calling
        // Init.
        frames(2);
        return r;
    }

    // The hero's holder with the weapon in hand; its ammunition counter is the HUD's text widget.
    engine::Text& inHandWithHud(Game::RangedWeapon& weapon) {
        // Needs an earlier playersRifle call, since that is what creates the hero this line
        // dereferences.
        Game::WeaponController& holder = hero->gameObject().addComponent<Game::WeaponController>();
        holder.WeaponSet.Slots.resize(2);
        holder.WeaponSet.Slots[0].WeaponSlotType = Game::WeaponSlotTypes::None;
        holder.WeaponSet.Slots[1].WeaponSlotType = Game::WeaponSlotTypes::Additional;
        holder.WeaponSet.Slots[1].WeaponPrefab = Ref<Game::Weapon>(&weapon);
        // Prefab and instance are the same scene object, so the holder works on the very weapon
        // the test holds a reference to, not on a copy.
        holder.WeaponSet.Slots[1].WeaponInstance = Ref<Game::Weapon>(&weapon);
        engine::Text& hud = object("AmmoText").addComponent<engine::Text>();
        holder.AmmoText = Ref<engine::Text>(&hud);
        holder.Initialization();
        // Taking the weapon in hand also loads it: with a reserve of 100 and a magazine of 30 the
        // text reads "30 / 70" right after this call. The text widget has to be assigned before.
        holder.ChooseSlot(1);
        return hud;
    }

    Game::AmmoManager* manager = nullptr;
    Game::Player* hero = nullptr;
};

TEST_F(Ammo, ItemsOfOneKindShareTheFirstItemsContainer) {
    // The stacks differ, 60 and 90, so the count shows which item fed the container: 60 means the
    // second Init added nothing.
    Game::GameItemAmmo& first = item(501, AmmoTypes::NATO556mm, 60);
    Game::GameItemAmmo& second = item(502, AmmoTypes::NATO556mm, 90);
    first.Init();
    second.Init();
    ASSERT_EQ(manager->ammoContainers.size(), 1u);
    Game::JointAmmoContainer* c = manager->GetContainer(AmmoTypes::NATO556mm);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject().name(), "NATO556mm");
    EXPECT_EQ(c->gameObject().parent(), &manager->gameObject());
    EXPECT_EQ(c->GameItemAmmo.get(), &first);
    EXPECT_EQ(c->AmmoCount(), 60) << "a new container holds one stack";
    EXPECT_EQ(ShopManager::GetBIValue(501, false), 0) << "creating stores nothing";
    EXPECT_EQ(manager->GetContainer(AmmoTypes::mm9), nullptr);

    // Adding the item that owns the container again is a refill by one stack: 60 + 60 = 120. Had
    // the next call counted too, the result would be 210.
    manager->AddContainer(first);
    EXPECT_EQ(c->AmmoCount(), 120);
    manager->AddContainer(second);  // another item of the kind: a different ID, and the kind is taken
    EXPECT_EQ(c->AmmoCount(), 120);
    EXPECT_EQ(manager->ammoContainers.size(), 1u);
}

TEST_F(Ammo, AddAmmoAddsOneStackOnlyToAnExistingKindAndStoresNothing) {
    item(601, AmmoTypes::cal12, 8).Init();
    Game::JointAmmoContainer* shells = manager->GetContainer(AmmoTypes::cal12);
    ASSERT_NE(shells, nullptr);
    manager->AddAmmo(AmmoTypes::cal12);
    EXPECT_EQ(shells->AmmoCount(), 16);
    // Two ways of having no container: the None kind, and a real kind for which no item was
    // initialised. Both calls must leave the shells at 8 + 8 = 16.
    manager->AddAmmo(AmmoTypes::None);
    manager->AddAmmo(AmmoTypes::Rocket);
    EXPECT_EQ(shells->AmmoCount(), 16);
    EXPECT_EQ(manager->ammoContainers.size(), 1u) << "no container is made for a kind without one";
    EXPECT_EQ(ShopManager::GetBIValue(601, false), 0);
    // SaveAmmo copies the live count to the shop under the item's ID. Until then the stored value
    // stays 0 although 16 rounds are available.
    shells->SaveAmmo();
    EXPECT_EQ(ShopManager::GetBIValue(601, false), 16);
    // The re-read replaces the live count and does not add to it: 16 becomes 40, not 56.
    ShopManager::SetBIValue(601, 40, false);
    manager->UpdateAmmo(AmmoTypes::cal12);
    EXPECT_EQ(shells->AmmoCount(), 40);
}

TEST_F(Ammo, AuthoredContainersAreAdoptedWithTheirStoredReserve) {
    Game::GameItemAmmo& pistolAmmo = item(701, AmmoTypes::mm9, 24);
    // Stored before the container exists, so the reserve must come out as 75 and not as one stack
    // of 24.
    ShopManager::SetBIValue(701, 75, false);
    Game::JointAmmoContainer& authored =
        manager->gameObject().createChild("mm9").addComponent<Game::JointAmmoContainer>();
    authored.GameItemAmmo = Ref<Game::GameItemAmmo>(&pistolAmmo);
    EXPECT_EQ(manager->GetContainer(AmmoTypes::mm9), &authored);
    EXPECT_EQ(authored.AmmoCount(), 75);
    // Init finds the kind already served and adds nothing, so the count stays 75 instead of rising
    // to 99. This differs from calling AddContainer with the owning item, which adds a stack.
    pistolAmmo.Init();
    EXPECT_EQ(manager->ammoContainers.size(), 1u);
    EXPECT_EQ(authored.AmmoCount(), 75);
}

TEST_F(Ammo, ThePlayersWeaponsOfOneKindReloadFromOneStoredReserve) {
    item(801, AmmoTypes::NATO556mm, 100).Init();
    Game::JointAmmoContainer* reserve = manager->GetContainer(AmmoTypes::NATO556mm);
    Game::RangedWeapon& rifle = playersRifle(AmmoTypes::NATO556mm);
    Game::RangedWeapon& carbine = playersRifle(AmmoTypes::NATO556mm, "Carbine");
    // Init fills the empty magazine from the container: 100 - 30 = 70. The carbine then takes its
    // 30 from the same reserve, leaving 40.
    rifle.Init();
    ASSERT_EQ(rifle.AmmoContainer.get(), reserve);
    EXPECT_EQ(rifle.ammoInCartridgeCount, 30);
    EXPECT_EQ(reserve->AmmoCount(), 70);
    EXPECT_EQ(ShopManager::GetBIValue(801, false), 70) << "a reload of the player's weapon stores the reserve";
    carbine.Init();
    EXPECT_EQ(reserve->AmmoCount(), 40);
    // The rifle's text reads the shared container, so it shows the rounds the carbine took
    // although the rifle itself did nothing.
    EXPECT_EQ(rifle.AmmoCountText(), "30 / 40");

    manager->AddAmmo(AmmoTypes::NATO556mm);  // a pickup while the magazines are full
    EXPECT_EQ(rifle.AmmoCountText(), "30 / 140") << "seen at once";
    EXPECT_EQ(ShopManager::GetBIValue(801, false), 40) << "stored only at the next reload or discharge";
    // DeInit puts the loaded rounds back before storing: 140 in reserve plus 30 from the magazine
    // gives 170. The carbine's 30 stay in its own magazine.
    rifle.DeInit();
    EXPECT_EQ(reserve->AmmoCount(), 170);
    EXPECT_EQ(ShopManager::GetBIValue(801, false), 170);
}

TEST_F(Ammo, AWeaponOfAKindWithoutContainerStoresNothing) {
    Game::RangedWeapon& rifle = playersRifle(AmmoTypes::mm762);
    // Without a container the weapon falls back on this field: 50 - 30 leaves 20.
    rifle.AmmoOutOfCartridgeCount = 50;
    rifle.Init();
    EXPECT_EQ(rifle.AmmoContainer.get(), nullptr);
    EXPECT_EQ(rifle.ammoInCartridgeCount, 30);
    EXPECT_EQ(rifle.AmmoOutOfCartridgeCount, 20);
    // Checks the whole collection and not one ID, as no item of this kind exists whose ID could be
    // asked for.
    EXPECT_TRUE(ShopManager::BoughtItemsCoins().empty());
}

TEST_F(Ammo, AnNpcsWeaponKeepsItsOwnReserve) {
    // A container of the same kind is present on purpose. The pistol must ignore it because its
    // owner is not the player: its own 12 rounds go into the magazine and the 50 stay untouched.
    item(901, AmmoTypes::mm9, 50).Init();
    Game::HitEntity& npc = entity("Npc", {0, 0, 0}, Game::Faction::Gang);
    GameObject& w = npc.gameObject().createChild("Pistol");
    w.createChild("Muzzle");
    Game::RangedWeapon& pistol = w.addComponent<Game::RangedWeapon>();
    pistol.AmmoType = AmmoTypes::mm9;
    pistol.AmmoCartridgeCapacity = 12;
    pistol.AmmoOutOfCartridgeCount = 12;
    frames(2);
    pistol.Init();
    EXPECT_EQ(pistol.AmmoContainer.get(), nullptr);
    EXPECT_EQ(manager->GetContainer(AmmoTypes::mm9)->AmmoCount(), 50);
    EXPECT_EQ(pistol.AmmoOutOfCartridgeCount, 0);
}

TEST_F(Ammo, ThePlayersEnergyReserveIsTheTruncatedStamina) {
    GameObject& o = object("Hero");
    Game::Player& p = o.addComponent<Game::Player>();
    p.stats.stamina.Max = 100.0f;
    // 35.7 tells truncation from rounding: the reserve must read 35, not 36.
    p.stats.stamina.Current = 35.7f;
    object("PlayerManager").addComponent<Game::PlayerManager>();
    GameObject& holder = object("Batteries");
    // The holder is inactive while its components are filled in, so IsPlayer and the counts are
    // already set when both become active.
    holder.setActive(false);
    Game::EnergyAmmoContainer& energy = holder.addComponent<Game::EnergyAmmoContainer>();
    energy.IsPlayer = true;
    energy.ammoCount = 7;
    Game::EnergyAmmoContainer& other = holder.addComponent<Game::EnergyAmmoContainer>();
    // The second container differs only in IsPlayer. It reports its own count of 7, while the
    // player's one ignores that number and reads the stamina.
    other.ammoCount = 7;
    holder.setActive(true);
    EXPECT_EQ(energy.AmmoCount(), 35);
    EXPECT_EQ(other.AmmoCount(), 7);
}

}  // namespace

namespace {

// A purchase stores the live reserve before adding its stack, so rounds
// picked up since the last store survive the re-read.
TEST_F(Ammo, BuyingAmmunitionKeepsRoundsPickedUpSinceTheLastStore) {
    Game::GameItemAmmo& rounds = item(511, AmmoTypes::mm9, 12);
    rounds.ShopVariables.InstantEquip = true;
    rounds.ShopVariables.MaxAmount = 9999;
    ShopManager::SetBIValue(511, 20, false);
    rounds.Init();
    // Brings the live count to the stored 20, so the steps below start from equal numbers on both
    // sides.
    manager->UpdateAmmo(AmmoTypes::mm9);
    Game::JointAmmoContainer* c = manager->GetContainer(AmmoTypes::mm9);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->AmmoCount(), 20);
    manager->AddAmmo(AmmoTypes::mm9);
    EXPECT_EQ(c->AmmoCount(), 32);
    EXPECT_EQ(ShopManager::GetBIValue(511, false), 20) << "a pickup is not stored at once";
    // The live 32 is stored first, then the stack of 12 is added and read back: 44. Adding to the
    // old stored 20 would give 32 and lose the pickup.
    ShopManager::Give(rounds, true);
    EXPECT_EQ(ShopManager::GetBIValue(511, false), 44);
    EXPECT_EQ(c->AmmoCount(), 44);
}

}  // namespace

namespace {

// A reserve changed outside the weapon, by a pickup or by the shop's re-read
// of a purchase, shows on the HUD at once when the firearm in hand draws on
// it, and leaves the HUD alone otherwise.
TEST_F(Ammo, TheHudShowsAChangedReserveOfTheFirearmInHandAtOnce) {
    item(821, AmmoTypes::NATO556mm, 100).Init();
    // The second kind needs a real container. Otherwise the "another kind" cases would change
    // nothing and could not show that the HUD ignores a true change elsewhere.
    item(822, AmmoTypes::mm9, 50).Init();
    Game::RangedWeapon& rifle = playersRifle(AmmoTypes::NATO556mm);
    engine::Text& hud = inHandWithHud(rifle);
    ASSERT_EQ(hud.text, "30 / 70") << "loaded when taken in hand";
    struct Case {
        const char* label;
        // A plain function pointer, so the lambdas cannot capture the fixture and get the manager
        // as an argument.
        void (*change)(Game::AmmoManager&);
        const char* shown;  // "stale": not refreshed
    };
    // The cases share one scene and build on each other: the first raises the reserve from 70 to
    // 170, and the re-read later replaces that with 55. A new case has to allow for the reserve
    // its predecessors leave.
    const Case cases[] = {
        {"a pickup of its kind", [](Game::AmmoManager& m) { m.AddAmmo(AmmoTypes::NATO556mm); }, "30 / 170"},
        {"a pickup of another kind", [](Game::AmmoManager& m) { m.AddAmmo(AmmoTypes::mm9); }, "stale"},
        {"a pickup of a kind without a container", [](Game::AmmoManager& m) { m.AddAmmo(AmmoTypes::Rocket); }, "stale"},
        {"a pickup of no kind", [](Game::AmmoManager& m) { m.AddAmmo(AmmoTypes::None); }, "stale"},
        {"the re-read of its kind",
         [](Game::AmmoManager& m) {
             ShopManager::SetBIValue(821, 55, false);
             m.UpdateAmmo(AmmoTypes::NATO556mm);
         },
         "30 / 55"},
        {"the re-read of another kind",
         [](Game::AmmoManager& m) {
             ShopManager::SetBIValue(822, 7, false);
             m.UpdateAmmo(AmmoTypes::mm9);
         },
         "stale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The marker is written before each change, so a refresh is noticed even if the numbers it
        // writes are the ones shown before.
        hud.text = "stale";
        c.change(*manager);
        EXPECT_EQ(hud.text, c.shown);
    }
}

}  // namespace
