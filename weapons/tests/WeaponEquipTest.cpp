/*
 * Follows a weapon from a shop item into the player's hand: EquipWeapon puts a pooled copy of the
 * item's template into a slot, records the item's ID in the loadout and returns the ID that was
 * there before, and ChooseSlot then takes the copy in hand. The loadout exists twice, in memory
 * and in the saved profile, and the tests read both because a lent weapon makes them differ. The
 * remaining tests cover refusals, the search for a free slot, melee stats and the ammunition text.
 * SetUp has to wire slots, items and HUD parts before it initializes the holder.
 */
#include <gtest/gtest.h>

#include "economy/Loadout.hpp"
#include "economy/PlayerStoreProfile.hpp"
#include "economy/ShopManager.hpp"
#include "economy/items/GameItemWeapon.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/body/Player.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/melee/MeleeWeapon.hpp"
#include "weapons/ranged/EnergyAmmoRangedWeapon.hpp"
#include "weapons/ranged/RangedWeapon.hpp"
#include "weapons/tests/WeaponsFixture.hpp"

using namespace engine;
using Game::Loadout;
using Game::PlayerStoreProfile;

namespace {

// The player's holder with the fists (slot 0), a melee slot (1), a pistol
// slot (2, placeholder "Hand") and a universal slot (3) locked behind a shop
// item; weapon items give the pistol and the knife templates.
class Equip : public weapons_test::CombatScene {
protected:
    void SetUp() override {
        // The pool comes first, since equipping takes its weapon copies from it.
        object("PoolManager").addComponent<Game::GlobalComponent::PoolManager>();
        GameObject& o = object("Hero");
        o.setLayer(weapons_test::kCharacterLayer);
        // Kinematic, so that forces and gravity do not move the hero while frames run.
        o.addComponent<Rigidbody>().setIsKinematic(true);
        o.addComponent<BoxCollider>().setSize({1, 1, 1});
        hero = &o.addComponent<Game::Player>();
        hero->Faction = Game::Faction::Player;
        hand = &o.createChild("Hand");
        hand->transform().setLocalPosition({0.3f, 1.0f, 0.2f});
        holder = &o.addComponent<Game::WeaponController>();
        GameObject& fists = hand->createChild("Fists");
        Game::MeleeWeapon& f = fists.addComponent<Game::MeleeWeapon>();
        holder->WeaponSet.Slots.resize(4);
        using S = Game::WeaponSlotTypes;
        const S kinds[] = {S::None, S::Melee, S::Additional, S::Universal};
        for (std::size_t i = 0; i < 4; ++i) {
            holder->WeaponSet.Slots[i].WeaponSlotType = kinds[i];
            holder->WeaponSet.Slots[i].Placeholder = Ref<GameObject>(hand);
        }
        // The fists are prefab and instance at once, so slot 0 is filled without an item and there
        // is something to fall back on when another slot is emptied.
        holder->WeaponSet.Slots[0].WeaponPrefab = Ref<Game::Weapon>(&f);
        holder->WeaponSet.Slots[0].WeaponInstance = Ref<Game::Weapon>(&f);
        unlock = &object("SlotUnlock").addComponent<Game::GameItemWeapon>();
        unlock->ID = 900;
        // Slot 3 counts as locked until the shop value of item 900 is set, which the free-slot
        // test does.
        holder->WeaponSet.Slots[3].BuyToUnlock = Ref<Game::GameItem>(unlock);

        GameObject& hud = object("AmmoText");
        ammoText = &hud.addComponent<Text>();
        holder->AmmoText = Ref<Text>(ammoText);
        icon = &object("WeaponIcon").addComponent<Image>();
        holder->WeaponImage = Ref<Image>(icon);

        GameObject& pt = object("PistolTemplate");
        // Each template is switched off before its weapon component is added, so the template
        // itself never acts as a live weapon in the scene.
        pt.setActive(false);
        pt.createChild("Muzzle").transform().setLocalPosition({0, 0, 0.3f});
        pistolTemplate = &pt.addComponent<Game::RangedWeapon>();
        pistolTemplate->Type = Game::WeaponTypes::Pistol;
        pistolTemplate->AmmoCartridgeCapacity = 12;
        // The first reload moves 12 of these 30 rounds into the magazine and leaves 18 in reserve.
        pistolTemplate->AmmoOutOfCartridgeCount = 30;
        GameObject& kt = object("KnifeTemplate");
        kt.setActive(false);
        knifeTemplate = &kt.addComponent<Game::MeleeWeapon>();
        pistolItem = &weaponItem(701, *pistolTemplate);
        knifeItem = &weaponItem(702, *knifeTemplate);
        frames(2);
        // Runs last, once the slots, the text and the icon are set, because the holder works with
        // them from here on.
        holder->Initialization();
    }
    // Makes a scene object holding a weapon item. Several items may point at one template, which
    // lets a test tell a change of item from a change of weapon.
    Game::GameItemWeapon& weaponItem(int id, Game::Weapon& templ) {
        Game::GameItemWeapon& i = object("Item" + std::to_string(id)).addComponent<Game::GameItemWeapon>();
        i.ID = id;
        i.Weapon = Ref<Game::Weapon>(&templ);
        return i;
    }
    // Reads the loadout back from the saved profile, not from memory; when nothing has been saved
    // yet the result is an empty loadout.
    static Loadout stored() {
        return Game::BaseProfile::ResolveValueWitoutDefault<Loadout>(PlayerStoreProfile::loadoutSavingKey)
            .value_or(Loadout());
    }
    // Gives the item ID recorded for a slot, or 0 when the loadout has no entry for it, so a
    // missing entry and a stored 0 look alike.
    static int storedSlot(const Loadout& l, int slot) {
        const int* id = l.Weapons.Find(Loadout::KeyFromWeaponSlot(slot));
        return id ? *id : 0;
    }

    Game::Player* hero = nullptr;
    GameObject* hand = nullptr;
    Game::WeaponController* holder = nullptr;
    Game::GameItem* unlock = nullptr;
    Text* ammoText = nullptr;
    Image* icon = nullptr;
    Game::RangedWeapon* pistolTemplate = nullptr;
    Game::MeleeWeapon* knifeTemplate = nullptr;
    Game::GameItemWeapon* pistolItem = nullptr;
    Game::GameItemWeapon* knifeItem = nullptr;
};

TEST_F(Equip, AnItemsWeaponHangsInactiveInItsSlotAndTheLoadoutIsStored) {
    EXPECT_EQ(holder->EquipWeapon(*pistolItem, 2, false), 0) << "the slot held nothing before";
    const Game::WeaponSlot& slot = holder->WeaponSet.Slots[2];
    EXPECT_EQ(slot.WeaponPrefab.get(), pistolTemplate);
    Game::Weapon* instance = slot.WeaponInstance.get();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, pistolTemplate) << "a pooled copy, not the template";
    EXPECT_EQ(instance->gameObject().parent(), hand);
    EXPECT_EQ(instance->transform().localPosition(), Vec3::zero());
    EXPECT_FALSE(instance->gameObject().activeSelf());
    EXPECT_EQ(storedSlot(stored(), 2), 701);

    // The second item shares the template but has its own ID, so the 701 returned below identifies
    // the item that was replaced, not its weapon.
    Game::GameItemWeapon& other = weaponItem(703, *pistolTemplate);
    EXPECT_EQ(holder->EquipWeapon(other, 2, false), 701) << "the ID the slot held before";
    EXPECT_EQ(storedSlot(stored(), 2), 703);
    EXPECT_NE(holder->WeaponSet.Slots[2].WeaponInstance.get(), nullptr);
    EXPECT_FALSE(instance->gameObject().activeSelf()) << "the old copy went back to its pool";
}

TEST_F(Equip, RefusedEquipsChangeNothing) {
    // The set has slots 0 to 3, so 4 and -1 lie just outside it. A refusal returns -1, which
    // differs from the 0 of a slot that was empty.
    EXPECT_EQ(holder->EquipWeapon(*pistolItem, 4, false), -1);
    EXPECT_EQ(holder->EquipWeapon(*pistolItem, -1, false), -1);
    holder->LockWeponSet();
    // Slot 2 is valid and free here; the lock alone causes the refusal.
    EXPECT_EQ(holder->EquipWeapon(*pistolItem, 2, false), -1);
    holder->UnEquipWeapon(2);
    EXPECT_TRUE(holder->WeaponSlotIsEmpty(2));
    // The loadout in memory must not have gained an entry either, even one with an empty ID.
    EXPECT_FALSE(PlayerStoreProfile::CurrentLoadout().Weapons.Contains(Loadout::KeyFromWeaponSlot(2)));
}

TEST_F(Equip, EquippingTheSlotInHandPutsTheFistsInHandFirst) {
    holder->EquipWeapon(*pistolItem, 2, false);
    holder->ChooseSlot(2);
    Game::Weapon* first = holder->CurrentWeapon();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().activeSelf());
    // Slot 2 is in hand at this point. The holder changes to slot 0 before the copy is replaced,
    // so the current weapon does not refer to a copy that has gone back to the pool.
    holder->EquipWeapon(*pistolItem, 2, false);
    EXPECT_EQ(holder->CurrentWeapon(), holder->WeaponSet.Slots[0].WeaponInstance.get());
    EXPECT_FALSE(holder->WeaponSet.Slots[2].WeaponInstance->gameObject().activeSelf()) << "not in hand until chosen";
}

// A weapon lent for a quest changes the loadout in memory only and never runs
// dry; a later store (a skin change) still writes what the slot held before.
TEST_F(Equip, ALentWeaponIsNeverStoredAndNeverRunsOut) {
    holder->EquipWeapon(*pistolItem, 2, false);
    Game::GameItemWeapon& lent = weaponItem(799, *pistolTemplate);
    // The last argument marks the weapon as lent. The return value is still the ID it displaces,
    // 701, while memory now says 799 and the saved profile keeps 701.
    EXPECT_EQ(holder->EquipWeapon(lent, 2, true), 701);
    EXPECT_EQ(storedSlot(PlayerStoreProfile::CurrentLoadout(), 2), 799);
    EXPECT_EQ(storedSlot(stored(), 2), 701);
    auto* gun = dynamic_cast<Game::RangedWeapon*>(holder->WeaponSet.Slots[2].WeaponInstance.get());
    ASSERT_NE(gun, nullptr);
    // The template was not set to endless ammunition here; the property is checked on the slot's
    // own copy.
    EXPECT_FALSE(gun->IsFiniteAmmo);
    // Memory holds 799 for slot 2 at this moment, so writing it out unchanged would turn the loan
    // into a possession.
    PlayerStoreProfile::SaveLoadout();
    EXPECT_EQ(storedSlot(stored(), 2), 701) << "a store meanwhile keeps the slot's own weapon";
    holder->UnEquipWeapon(2);
    // Unequipping does store: the slot ends up empty in the profile, and 701 is not put back by
    // this call.
    EXPECT_EQ(storedSlot(stored(), 2), 0);
}

TEST_F(Equip, AFreeSlotIsOfTheKindOrUniversalAndUnlocked) {
    using S = Game::WeaponSlotTypes;
    // The result is a slot index, or -1 when none fits. A free slot of the exact kind wins, here
    // slot 2 for the pistol kind.
    EXPECT_EQ(holder->WeaponSet.GetEmptySlotOfTypeInt(S::Additional), 2);
    EXPECT_EQ(holder->WeaponSet.GetEmptySlotOfTypeInt(S::Heavy), -1) << "the universal slot is locked";
    // Setting the value of item 900 to 1 unlocks slot 3. No slot is of the heavy kind, so the
    // universal one is the only candidate.
    Game::Shop::ShopManager::SetBIValue(900, 1, false);
    EXPECT_EQ(holder->WeaponSet.GetEmptySlotOfTypeInt(S::Heavy), 3);
    holder->EquipWeapon(*pistolItem, 2, false);
    // With slot 2 taken, the search for the same kind moves on to the universal slot 3.
    EXPECT_EQ(holder->WeaponSet.GetEmptySlotOfTypeInt(S::Additional), 3);
}

TEST_F(Equip, EquippingAMeleeWeaponAppliesThePlayersMeleeStats) {
    // Cleared first, so that a matching value afterwards was written by the equip and is not left
    // over from Initialization.
    holder->meleeWeaponDamageMultipler = 0.0f;
    holder->EquipWeapon(*knifeItem, 1, false);
    EXPECT_FLOAT_EQ(holder->meleeWeaponDamageMultipler, hero->stats.GetPlayerStat(Game::StatsList::MeleeWeaponDamage));
}

// The HUD shows the magazine and the reserve of a firearm in hand and follows
// every shot and reload; it hides for melee and energy weapons.
TEST_F(Equip, TheAmmoTextFollowsTheFirearmInHand) {
    holder->EquipWeapon(*pistolItem, 2, false);
    holder->ChooseSlot(2);
    auto* gun = dynamic_cast<Game::RangedWeapon*>(holder->CurrentWeapon());
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(ammoText->gameObject().activeSelf());
    EXPECT_EQ(ammoText->text, "12 / 18") << "taken in hand empty, it was reloaded from the reserve";
    EXPECT_EQ(icon->sprite, gun->image);
    // Sixty frames are 1.2 s, time for the weapon to be ready to fire after it was taken in hand.
    frames(60);
    // The shot is made on the gun itself, past the holder, so the text can follow only if the
    // holder hears of the gun's ammunition changes.
    gun->Attack(hero, Vec3{0, 0, 1});
    EXPECT_EQ(ammoText->text, "11 / 18");
    // Writing the field changes the reserve without going through ChangeAmmo; the following call
    // then adds 4 to 0 and refreshes the text.
    gun->AmmoOutOfCartridgeCount = 0;
    gun->ChangeAmmo(4);
    EXPECT_EQ(ammoText->text, "11 / 4") << "an addition to the reserve shows at once";
    holder->ActivateFists();
    EXPECT_FALSE(ammoText->gameObject().activeSelf());

    GameObject& bt = object("BlasterTemplate");
    bt.setActive(false);
    bt.createChild("Muzzle");
    Game::EnergyAmmoRangedWeapon& blaster = bt.addComponent<Game::EnergyAmmoRangedWeapon>();
    blaster.EnergyCost = 1.0f;
    // The fists are in hand now, so this swaps the pistol in slot 2 for the blaster and the holder
    // takes it up only on the next ChooseSlot.
    holder->EquipWeapon(weaponItem(704, blaster), 2, false);
    holder->ChooseSlot(2);
    EXPECT_FALSE(ammoText->gameObject().activeSelf()) << "an energy weapon has no counter";
}

TEST_F(Equip, AHolderOfThePlayerWithoutAnAmmoTextSaysSo) {
    GameObject& o = object("Other");
    Game::Player& p = o.addComponent<Game::Player>();
    p.Faction = Game::Faction::Player;
    // This second holder has no slots and no text. The missing text is reported in the log, and
    // initialization still returns.
    o.addComponent<Game::WeaponController>().Initialization();
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "AmmoText is not set"));
}

}  // namespace
