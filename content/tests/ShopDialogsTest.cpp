/*
 * Opens the shop's choice dialogs over a hand-built hero, shop and set of slots, and answers them
 * by real taps. The first fixture covers the weapon dialog: a tap on a slot equips, moves or
 * removes the weapon, or, on a locked slot, leads to a yes/no question whose answer buys the slot
 * and refreshes the dialog. A fixture derived from it asks the same question from the weapon panel
 * of a paused game. The last one lays out the ability and skin dialogs. Slots, purchases and the
 * pause state are shared by the screens, so the tests check them beside the look of the buttons.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/screens/ShopDialogs.hpp"
#include "economy/ItemsManager.hpp"
#include "economy/Loadout.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "economy/PlayerStoreProfile.hpp"
#include "economy/ShopManager.hpp"
#include "economy/StuffManager.hpp"
#include "economy/dialogs/SkinDialogPanel.hpp"
#include "economy/dialogs/SuperPowerDialogPanel.hpp"
#include "economy/dialogs/WeaponDialogPanel.hpp"
#include "economy/items/GameItemAbility.hpp"
#include "economy/items/GameItemBonus.hpp"
#include "economy/items/GameItemWeapon.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "foundation/app/GameplayUtils.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/abilities/PlayerAbilityManager.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "ui/dialogs/UniversalYesNoPanel.hpp"
#include "ui/game/UIGame.hpp"
#include "ui/game/UIWeaponHelper.hpp"
#include "ui/shop/DialogSlotHelper.hpp"
#include "ui/transitions/ActivableImageComponent.hpp"
#include "weapons/Weapon.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/holder/WeaponManager.hpp"

namespace {

using engine::GameObject;
using engine::Ref;
using Game::PlayerInfoManager;
using Game::Shop::ShopManager;
namespace screens = content::screens;

// Every call makes a new sprite. The tests compare sprites by pointer, so two icons made here are
// never equal although they look the same.
std::shared_ptr<engine::Sprite> sprite() { return engine::Sprite::create(std::make_shared<engine::Texture2D>(8, 8)); }

// The hero's holder: fists (0), an Additional slot holding a pistol (1), an empty Main slot (2) and an empty Universal slot (3) locked
// behind a gem-priced slot item; the counters, the shop with its lock sprite,
// the weapon slot dialog and the yes/no dialog.
class ShopDialogsTest : public engine::testkit::EngineTest {
protected:
    // The holder gets its slots, items and lock before any frame runs. Two frames then let the
    // managers start, and only after the hero is known as the default player is the holder
    // initialised and the pistol put in slot 1. Equipping earlier would work on a holder that is
    // not set up.
    void SetUp() override {
        object("PoolManager").addComponent<Game::GlobalComponent::PoolManager>();
        GameObject& h = object("Hero");
        hero = &h.addComponent<Game::Player>();
        holder = &h.addComponent<Game::WeaponController>();
        holder->WeaponSet.Slots.resize(4);
        using S = Game::WeaponSlotTypes;
        // The index is the slot number used in every test below: slot 0 takes no weapon from the
        // shop, 1 takes the pistols, 2 the rifle and 3 either of them.
        const S kinds[] = {S::None, S::Additional, S::Main, S::Universal};
        for (std::size_t i = 0; i < 4; ++i) holder->WeaponSet.Slots[i].WeaponSlotType = kinds[i];

        pistolTemplate = &weaponTemplate("PistolTemplate", Game::WeaponTypes::Pistol, pistolIcon);
        rifleTemplate = &weaponTemplate("RifleTemplate", Game::WeaponTypes::Rifle, rifleIcon);
        pistolItem = &weaponItem(701, *pistolTemplate);
        // A second pistol that nobody holds, to ask what the slots look like for a weapon that is
        // not equipped.
        otherPistolItem = &weaponItem(703, weaponTemplate("OtherPistol", Game::WeaponTypes::Pistol, sprite()));
        rifleItem = &weaponItem(702, *rifleTemplate);

        slotItem = &object("HeavySlot").addComponent<Game::GameItemBonus>();
        slotItem->ID = 900;
        slotItem->Type = Game::ItemsTypes::Bonus;
        // A slot is sold as an ordinary bonus item of this kind, so owning the item is what
        // unlocks the slot.
        slotItem->BonusType = Game::BonusTypes::WeaponSlot;
        slotItem->ShopVariables.Name = "Universal slot";
        slotItem->ShopVariables.price = 50;
        slotItem->ShopVariables.gemPrice = true;
        // The only slot with an item to buy first; the other three are open from the start.
        holder->WeaponSet.Slots[3].BuyToUnlock = Ref<Game::GameItem>(slotItem);

        object("Managers").addComponent<Game::PlayerManager>();
        object("Counters").addComponent<PlayerInfoManager>();
        object("Equipment").addComponent<Game::StuffManager>();
        shop = &object("Shop").addComponent<ShopManager>();
        shop->ShopIcons.LockedSlotSprite = lockIcon;
        // The button count must match the four slots of the holder, as button and slot share one
        // index.
        dialog = &screens::buildWeaponSlotDialog(*scene, *shop, 4);
        yesNo = &screens::buildYesNoPanel(*scene);
        frames(2);
        ASSERT_EQ(Game::PlayerManager::Instance()->DefaulPlayer().get(), hero);
        holder->Initialization();
        holder->EquipWeapon(*pistolItem, 1, false);
    }
    // The pause is reached through static functions and may outlast a test that ends with a
    // question open, so it is lifted for the next one.
    void TearDown() override { Game::GameplayUtils::ResumeGame(); }

    // The object is switched off before the weapon is added, so it serves as a pattern to copy and
    // does not act as a weapon in the scene.
    Game::Weapon& weaponTemplate(const char* name, Game::WeaponTypes type, std::shared_ptr<engine::Sprite> icon) {
        GameObject& o = object(name);
        o.setActive(false);
        Game::Weapon& w = o.addComponent<Game::Weapon>();
        w.Type = type;
        w.image = std::move(icon);
        return w;
    }
    // Item and weapon are separate: the item carries the id that is stored in the loadout, the
    // template is what ends up in a slot of the holder.
    Game::GameItemWeapon& weaponItem(int id, Game::Weapon& templ) {
        Game::GameItemWeapon& i = object("Item" + std::to_string(id)).addComponent<Game::GameItemWeapon>();
        i.ID = id;
        i.Type = Game::ItemsTypes::Weapon;
        i.Weapon = Ref<Game::Weapon>(&templ);
        return i;
    }

    Game::DialogSlotHelper& slotButton(int slot) const {
        return *dialog->DialogHelpers[static_cast<std::size_t>(slot)];
    }
    // Tells whether the tap reached the button, then runs a frame so that its effect can be
    // checked. Tests that tap a disabled button ignore the result and look at the slots instead.
    bool tapSlot(int slot) {
        const bool hit = engine::uitest::tap(engine, slotButton(slot).gameObject());
        frame();
        return hit;
    }
    // Taps a part of the yes/no dialog given by its path under the scene's roots.
    bool tapYesNo(std::string_view path) {
        GameObject* target = find(path);
        const bool hit = target && engine::uitest::tap(engine, *target);
        frame();
        return hit;
    }
    // Splits at the first slash: in "ShopDialogs/Placeholder" the first part names a root and the
    // rest is searched below it. A path without a slash names the root itself, and an unknown root
    // gives null.
    GameObject* find(std::string_view path) const {
        const std::size_t slash = path.find('/');
        GameObject* root = scene->findRoot(path.substr(0, slash));
        return root && slash != std::string_view::npos ? root->findPath(path.substr(slash + 1)) : root;
    }
    bool offerOpen() const { return yesNo->Content->activeSelf(); }

    // What a slot button shows: clickable, frame lit, icon shown, the icon's sprite.
    struct SlotLook {
        bool clickable, lit, iconShown;
        std::shared_ptr<engine::Sprite> icon;
        // Compares all four members, the sprite by pointer, so one assertion covers the whole look
        // of a button.
        bool operator==(const SlotLook&) const = default;
    };
    SlotLook look(int slot) const {
        const Game::DialogSlotHelper& b = slotButton(slot);
        // The sprite is read even when the icon is hidden, so an empty slot has to have dropped
        // its sprite as well to equal a look with a null icon.
        return {b.Button->interactable(), b.ButtonIcon->CheckState(true), b.ItemIcon->gameObject().activeSelf(),
                b.ItemIcon->Sprite()};
    }

    std::shared_ptr<engine::Sprite> pistolIcon = sprite(), rifleIcon = sprite(), lockIcon = sprite();
    Game::Player* hero = nullptr;
    Game::WeaponController* holder = nullptr;
    Game::Weapon* pistolTemplate = nullptr;
    Game::Weapon* rifleTemplate = nullptr;
    Game::GameItemWeapon* pistolItem = nullptr;
    Game::GameItemWeapon* otherPistolItem = nullptr;
    Game::GameItemWeapon* rifleItem = nullptr;
    Game::GameItemBonus* slotItem = nullptr;
    ShopManager* shop = nullptr;
    Game::WeaponDialogPanel* dialog = nullptr;
    Game::UniversalYesNoPanel* yesNo = nullptr;
};

TEST_F(ShopDialogsTest, APistolFitsItsOwnKindOfSlotAndTheUniversalOneBehindItsLock) {
    // The item asked for is not the pistol in slot 1. That slot is still clickable, since a choice
    // there replaces what it holds, and it shows the icon of the held pistol and not of the new
    // one.
    shop->OpenDialogPanel(*otherPistolItem);
    ASSERT_TRUE(dialog->gameObject().activeInHierarchy()) << "the dialog and its backdrop are shown";
    EXPECT_EQ(shop->currDialogPanel.get(), dialog);
    EXPECT_EQ(look(0), (SlotLook{false, false, false, nullptr})) << "the fists' slot takes no pistol";
    EXPECT_EQ(look(1), (SlotLook{true, true, true, pistolIcon})) << "the Additional slot, holding the pistol";
    EXPECT_EQ(look(2), (SlotLook{false, false, false, nullptr})) << "the Main slot: not for a pistol, and empty";
    EXPECT_EQ(look(3), (SlotLook{true, true, true, lockIcon})) << "the locked Universal slot";
    // The lock does not make the button dead: it is clickable and lit like a fitting slot, and
    // this flag alone turns the tap into an offer.
    EXPECT_TRUE(slotButton(3).BuyFirst);
    EXPECT_FALSE(slotButton(1).BuyFirst);

    // A tap on a button that is not clickable must neither equip anything nor close the dialog.
    tapSlot(2);
    EXPECT_FALSE(holder->WeaponSet.Slots[2].WeaponPrefab) << "a slot that cannot take it does nothing";
    EXPECT_TRUE(dialog->gameObject().activeInHierarchy());
}

TEST_F(ShopDialogsTest, ARifleFitsOnlyTheMainSlotAndTheLockedUniversalOne) {
    shop->OpenDialogPanel(*rifleItem);
    // What a slot holds is shown independently of whether it fits the weapon on offer, so the icon
    // stays while the button is disabled.
    EXPECT_EQ(look(1), (SlotLook{false, false, true, pistolIcon})) << "the pistol's slot shows it, dimmed";
    EXPECT_EQ(look(2), (SlotLook{true, true, false, nullptr})) << "the empty Main slot: clickable, no icon";
    EXPECT_TRUE(look(3).clickable);
}

TEST_F(ShopDialogsTest, ChoosingAFreeSlotPutsTheWeaponThereAndClosesTheDialog) {
    shop->OpenDialogPanel(*rifleItem);
    ASSERT_TRUE(tapSlot(2));
    EXPECT_EQ(holder->WeaponSet.Slots[2].WeaponPrefab.get(), rifleTemplate);
    // The key is made of the word and the slot index. The presence check comes first; the value,
    // read on the next line, is the item's id, 702, and not the template.
    EXPECT_EQ(Game::PlayerStoreProfile::CurrentLoadout().Weapons.Find("WeaponSlot2") != nullptr, true);
    EXPECT_EQ(*Game::PlayerStoreProfile::CurrentLoadout().Weapons.Find("WeaponSlot2"), rifleItem->ID);
    EXPECT_FALSE(dialog->gameObject().activeInHierarchy());
    EXPECT_FALSE(find("ShopDialogs/Placeholder")->activeSelf()) << "the backdrop went with it";
    // The shop has to forget the panel too, not just hide it.
    EXPECT_EQ(shop->currDialogPanel.get(), nullptr);
}

TEST_F(ShopDialogsTest, ChoosingTheSlotThatHoldsTheWeaponTakesItOutAndAnotherSlotMovesIt) {
    // Its own slot: out.
    shop->OpenDialogPanel(*pistolItem);
    // A tap on the slot that already holds the very weapon works as a switch and takes it out.
    ASSERT_TRUE(tapSlot(1));
    EXPECT_FALSE(holder->WeaponSet.Slots[1].WeaponPrefab);
    // The entry stays in the loadout with the id 0, which stands for an empty slot.
    EXPECT_EQ(*Game::PlayerStoreProfile::CurrentLoadout().Weapons.Find("WeaponSlot1"), 0);

    // Back into its slot, then moved to the (bought) Universal slot.
    holder->EquipWeapon(*pistolItem, 1, false);
    // Sets the owned count of the slot item to 1 directly, so the slot is open without the
    // question and no gems are needed.
    ShopManager::SetBIValue(slotItem->ID, 1, true);
    shop->OpenDialogPanel(*pistolItem);
    EXPECT_FALSE(slotButton(3).BuyFirst);
    ASSERT_TRUE(tapSlot(3));
    // A weapon sits in one slot at a time, so equipping it elsewhere has to clear the slot it came
    // from.
    EXPECT_FALSE(holder->WeaponSet.Slots[1].WeaponPrefab) << "the old slot is emptied";
    EXPECT_EQ(holder->WeaponSet.Slots[3].WeaponPrefab.get(), pistolTemplate);
}

TEST_F(ShopDialogsTest, ALockedSlotAsksToBuyItAndYesBuysItAndRefreshesTheDialog) {
    // More than the price, so that the rest can be checked: 80 less the 50 of the slot leaves 30.
    PlayerInfoManager::SetGems(80);
    shop->OpenDialogPanel(*rifleItem);
    // A tap on a locked slot opens the question in place of equipping; the weapon dialog remains
    // underneath.
    ASSERT_TRUE(tapSlot(3));
    ASSERT_TRUE(offerOpen());
    EXPECT_EQ(find(screens::kYesNoHeader)->get<engine::Text>()->text, "BUY SLOT?");
    EXPECT_EQ(find(screens::kYesNoMessage)->get<engine::Text>()->text,
              "Do you realy want to buy Universal slot for 50 gems?");
    EXPECT_TRUE(yesNo->YesButton->interactable());
    EXPECT_EQ(yesNo->m_MasterBackground->color(), yesNo->m_SlaveColor->Color()) << "the button colours are swapped";
    EXPECT_TRUE(Game::GameplayUtils::OnPause()) << "the question pauses the game";
    EXPECT_FALSE(holder->WeaponSet.Slots[3].WeaponPrefab) << "nothing is equipped by the offer";

    ASSERT_TRUE(tapYesNo(screens::kYesNoYes));
    EXPECT_FALSE(offerOpen());
    EXPECT_FALSE(Game::GameplayUtils::OnPause()) << "the answer resumes the game";
    EXPECT_EQ(PlayerInfoManager::Gems(), 30);
    // The running total counts spending as a negative change of the purse: from 80 to 30 is -50.
    EXPECT_EQ(PlayerInfoManager::TotalSpentGems(), -50);
    EXPECT_TRUE(ShopManager::BoughtAlredy(*slotItem));
    // The purchase shows up both as the answer to whether the item is bought and as a stored count
    // of 1.
    EXPECT_EQ(ShopManager::GetBIValue(slotItem->ID, true), 1);
    // The dialog stays open and shows the slot unlocked and empty.
    EXPECT_TRUE(dialog->gameObject().activeInHierarchy());
    // Nothing reopens the dialog here, so the new look proves that the purchase itself refreshed
    // the buttons.
    EXPECT_FALSE(slotButton(3).BuyFirst);
    EXPECT_EQ(look(3), (SlotLook{true, true, false, nullptr}));

    // The purchase did not equip the rifle; it takes this second tap on the same button, which is
    // now handled as a free slot.
    ASSERT_TRUE(tapSlot(3)) << "now the slot takes the weapon";
    EXPECT_EQ(holder->WeaponSet.Slots[3].WeaponPrefab.get(), rifleTemplate);
}

TEST_F(ShopDialogsTest, WithTooFewGemsOnlyNoCanBeAnsweredAndNothingIsBought) {
    // One gem short of the price of 50, the nearest value that must be refused.
    PlayerInfoManager::SetGems(49);
    shop->OpenDialogPanel(*rifleItem);
    ASSERT_TRUE(tapSlot(3));
    ASSERT_TRUE(offerOpen());
    EXPECT_FALSE(yesNo->YesButton->interactable());
    // The result of the tap is ignored, because the point is only that the question stays open and
    // the purse is untouched.
    tapYesNo(screens::kYesNoYes);
    EXPECT_TRUE(offerOpen()) << "the disabled yes button does not answer";
    EXPECT_EQ(PlayerInfoManager::Gems(), 49);

    // The answer no must always be possible, as it is the way to close the question and resume the
    // game.
    ASSERT_TRUE(tapYesNo(screens::kYesNoNo));
    EXPECT_FALSE(offerOpen());
    EXPECT_FALSE(Game::GameplayUtils::OnPause());
    EXPECT_EQ(PlayerInfoManager::Gems(), 49);
    EXPECT_FALSE(ShopManager::BoughtAlredy(*slotItem));
    EXPECT_TRUE(slotButton(3).BuyFirst) << "still locked";
}

// The choose-weapon panel of the paused game, with one button per slot.
class ChooseWeaponSlotPurchase : public ShopDialogsTest {
protected:
    // Builds on the weapon fixture, so the holder, the lock and the yes/no dialog are already
    // there. The panel needs a canvas of its own for taps, and the weapon manager must know it
    // before the screen is paused.
    void SetUp() override {
        ShopDialogsTest::SetUp();
        screen = &object("UI").addComponent<Game::UIGame>();
        panel = &scene->createObject("ChooseWeapon", true);
        panel->addComponent<engine::Canvas>();
        object("WeaponManager").addComponent<Game::WeaponManager>().chooseWeaponPanel = Ref<GameObject>(panel);
        frame();
        // The pause comes from the real game screen, so the tests can tell a pause that was there
        // before the question from the one that the question adds.
        screen->Pause();
        frame();
        ASSERT_TRUE(Game::GameplayUtils::OnPause());
    }
    // Creates one button of the panel by hand. Call it after SetUp, when the holder is filled,
    // because the button shows its slot as soon as it is switched on.
    Game::UIWeaponHelper& weaponButton(int slot) {
        GameObject& o = panel->createChild("Slot" + std::to_string(slot), true);
        static_cast<engine::RectTransform&>(o.transform()).setSizeDelta({120.0f, 120.0f});
        // Buttons stand 150 apart and are 120 wide, so neighbours do not overlap: slot 1 is
        // centred at -150 and slot 3 at 150.
        static_cast<engine::RectTransform&>(o.transform())
            .setAnchoredPosition({-300.0f + 150.0f * static_cast<float>(slot), -300.0f});
        // Kept off while the parts are added, so that the helper does not start before its slot
        // index and icon are set. Switching it on at the end starts it complete.
        o.setActive(false);
        o.addComponent<engine::Image>();
        o.addComponent<engine::Button>();
        Game::UIWeaponHelper& b = o.addComponent<Game::UIWeaponHelper>();
        b.RelatedSlotIndex = slot;
        GameObject& icon = o.createChild("Weapon", true);
        // The icon lies on top of the button and would otherwise catch the tap meant for it.
        icon.addComponent<engine::Image>().raycastTarget = false;
        auto& c = icon.addComponent<Vantrel::CustomizableUI::ActivableImageComponent>();
        c.activableImage.image = Ref<engine::Image>(icon.get<engine::Image>());
        b.WeaponIcon = Ref<Vantrel::CustomizableUI::ActivableImageComponent>(&c);
        o.setActive(true);
        return b;
    }

    Game::UIGame* screen = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(ChooseWeaponSlotPurchase, ALockedSlotOffersItsPurchaseAndShowsTheSlotOnceBought) {
    // Exactly the price, the lowest purse that may buy; nothing is left afterwards.
    PlayerInfoManager::SetGems(50);
    Game::UIWeaponHelper& locked = weaponButton(3);
    // No frame has run since the button was made, so the lock is shown on activation alone.
    ASSERT_EQ(locked.WeaponIcon->Sprite(), lockIcon);
    ASSERT_TRUE(engine::uitest::tap(engine, locked.gameObject()));
    frame();
    ASSERT_TRUE(offerOpen());
    EXPECT_TRUE(yesNo->YesButton->interactable()) << "50 gems pay the 50 of the slot";
    EXPECT_TRUE(panel->activeSelf()) << "the weapon panel stays open under the question";

    ASSERT_TRUE(tapYesNo(screens::kYesNoYes));
    EXPECT_EQ(PlayerInfoManager::Gems(), 0);
    EXPECT_FALSE(locked.Locked());
    EXPECT_EQ(locked.WeaponIcon->Sprite(), nullptr) << "the follow-up showed the slot: empty, no lock";
    // An empty slot cannot be chosen here, unlike in the shop dialog, because there is no weapon
    // in it to take in hand.
    EXPECT_FALSE(locked.Button->interactable());
    // In the shop the same answer resumes the game; here the pause belongs to the screen, so
    // closing the question must leave it in place.
    EXPECT_TRUE(Game::GameplayUtils::OnPause()) << "the game was paused before the question and stays so";
    EXPECT_FALSE(dialog->gameObject().activeInHierarchy()) << "no shop dialog was opened";
}

TEST_F(ChooseWeaponSlotPurchase, AFilledSlotIsTakenInHandWithoutAnyOffer) {
    Game::UIWeaponHelper& pistolSlot = weaponButton(1);
    ASSERT_TRUE(engine::uitest::tap(engine, pistolSlot.gameObject()));
    frame();
    EXPECT_FALSE(offerOpen());
    ASSERT_NE(holder->CurrentWeapon(), nullptr);
    // The hand holds the copy made for the slot, so the comparison is with WeaponInstance and not
    // with the template in WeaponPrefab.
    EXPECT_EQ(holder->CurrentWeapon(), holder->WeaponSet.Slots[1].WeaponInstance.get());
    // Choosing a weapon closes the panel and ends the pause that SetUp began, with no further tap.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(Game::GameplayUtils::OnPause());
}

}  // namespace

namespace {

// An ability that does nothing when switched.
class QuietAbility : public Game::GameItemAbility {};

// The ability dialog (3 active, then 5 passive slot buttons) and the skin
// dialog (a head and a body button), laid out on one canvas, with the shop
// serving both.
class AbilityAndSkinDialogs : public engine::testkit::EngineTest {
protected:
    // Both dialogs are laid out by hand, switched off and handed to the shop before the first
    // frame, so that each is closed until an item opens it.
    void SetUp() override {
        registry = &object("Items").addComponent<Game::ItemsManager>();
        object("Equipment").addComponent<Game::StuffManager>();
        shop = &object("Shop").addComponent<ShopManager>();
        GameObject& root = scene->createObject("Dialogs", true);
        root.addComponent<engine::Canvas>();
        GameObject& a = root.createChild("AbilityDialog", true);
        abilities = &a.addComponent<Game::SuperPowerDialogPanel>();
        // The shop picks the dialog by the type of the item, so the types of the two panels must
        // not overlap.
        abilities->DialogPanelTypes = {Game::ItemsTypes::Ability};
        for (int i = 0; i < 8; ++i) {
            auto& b = slot<Game::DialogSuperpowerSlotHelper>(a, *abilities, i, 300.0f);
            b.Active = i < 3;
            // Each group counts its slots from 0: buttons 0 to 2 are the active slots 0 to 2,
            // buttons 3 to 7 the passive slots 0 to 4. Button 5, for example, is passive slot 2.
            b.SlotIndex = i < 3 ? i : i - 3;
        }
        GameObject& s = root.createChild("SkinDialog", true);
        skins = &s.addComponent<Game::SkinDialogPanel>();
        skins->DialogPanelTypes = {Game::ItemsTypes::Clothes, Game::ItemsTypes::Accessory};
        slot<Game::DialogSkinSlotHelper>(s, *skins, 0, -300.0f).SlotType = Game::SkinSlot::Head;
        slot<Game::DialogSkinSlotHelper>(s, *skins, 1, -300.0f).SlotType = Game::SkinSlot::Body;
        a.setActive(false);
        s.setActive(false);
        shop->Links.DialogPanelPrefabs = {Ref<Game::ShopDialogPanel>(abilities), Ref<Game::ShopDialogPanel>(skins)};
        frame();
    }
    // Adds one button with its icon to a panel. The calls must come in the order of the index,
    // because the button is appended to DialogHelpers and the tests find it there by that index.
    template <class T>
    T& slot(GameObject& dialog, Game::ShopDialogPanel& panel, int i, float y) {
        GameObject& o = dialog.createChild("Slot" + std::to_string(i), true);
        auto& rect = static_cast<engine::RectTransform&>(o.transform());
        rect.setSizeDelta({100.0f, 100.0f});
        // Steps of 140 for a width of 100 leave a gap of 40, so all eight buttons fit in a row
        // from -560 to 420. The two dialogs use different heights and do not cover each other.
        rect.setAnchoredPosition({-560.0f + 140.0f * static_cast<float>(i), y});
        o.addComponent<engine::Image>();
        o.addComponent<engine::Button>();
        T& b = o.addComponent<T>();
        // The button needs its panel to pass a tap on to it.
        b.DialogPanel = Ref<Game::ShopDialogPanel>(&panel);
        GameObject& icon = o.createChild("Icon", true);
        icon.addComponent<engine::Image>().raycastTarget = false;
        auto& c = icon.addComponent<Vantrel::CustomizableUI::ActivableImageComponent>();
        c.activableImage.image = Ref<engine::Image>(icon.get<engine::Image>());
        b.ItemIcon = Ref<Vantrel::CustomizableUI::ActivableImageComponent>(&c);
        panel.DialogHelpers.emplace_back(&b);
        return b;
    }
    // The ability is entered in the registry by hand, since it is made after the registry has
    // started; a stored id such as 51 can then be traced back to its item and icon.
    QuietAbility& ability(int id, bool active) {
        QuietAbility& q = object("Ability" + std::to_string(id)).addComponent<QuietAbility>();
        q.ID = id;
        q.Type = Game::ItemsTypes::Ability;
        q.IsActive = active;
        q.ShopVariables.ItemIcon = sprite();
        registry->AddItem(q);
        return q;
    }
    // The index is that of the button in the panel, not the slot number within its group.
    bool clickable(Game::ShopDialogPanel& panel, int i) const {
        return panel.DialogHelpers[static_cast<std::size_t>(i)]->Button->interactable();
    }
    bool tap(Game::ShopDialogPanel& panel, int i) {
        const bool hit = engine::uitest::tap(engine, panel.DialogHelpers[static_cast<std::size_t>(i)]->gameObject());
        frame();
        return hit;
    }

    Game::ItemsManager* registry = nullptr;
    ShopManager* shop = nullptr;
    Game::SuperPowerDialogPanel* abilities = nullptr;
    Game::SkinDialogPanel* skins = nullptr;
};

TEST_F(AbilityAndSkinDialogs, APassiveAbilityFitsOnlyThePassiveSlotsAndGoesWhereItIsTapped) {
    QuietAbility& held = ability(31, false);
    // Placed in passive slot 1, which belongs to button 4 because the three active buttons come
    // first.
    Game::PlayerAbilityManager::AddAbility(held, 1);
    QuietAbility& armour = ability(32, false);
    shop->OpenDialogPanel(armour);
    ASSERT_TRUE(abilities->gameObject().activeSelf());
    // Checks the active buttons as well, so a passive ability that was let into a wrong group
    // would be noticed.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(clickable(*abilities, i), i >= 3) << "slot button " << i;
    EXPECT_EQ(abilities->DialogHelpers[4]->ItemIcon->Sprite(), held.ShopVariables.ItemIcon)
        << "the second passive slot shows what it holds";
    EXPECT_FALSE(abilities->DialogHelpers[3]->ItemIcon->gameObject().activeSelf()) << "an empty slot shows no icon";

    // Button 5 less the three active ones is passive slot 2, the index used in the two checks
    // below.
    ASSERT_TRUE(tap(*abilities, 5));
    EXPECT_EQ(Game::PlayerAbilityManager::PasiveAbilities()[2].get(), &armour);
    // The loadout keeps the id of the ability, 32, at the same index as the slot.
    EXPECT_EQ(Game::PlayerStoreProfile::CurrentLoadout().PasiveSuperpowers[2], 32) << "the slots are stored";
    EXPECT_FALSE(abilities->gameObject().activeSelf()) << "the choice closes the dialog";
}

TEST_F(AbilityAndSkinDialogs, AnActiveAbilityFitsOnlyTheActiveSlots) {
    shop->OpenDialogPanel(ability(41, true));
    // The mirror of the passive case: the flag IsActive on the item alone decides which group is
    // clickable.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(clickable(*abilities, i), i < 3) << "slot button " << i;
}

TEST_F(AbilityAndSkinDialogs, TheSkinDialogShowsWhatIsWornAndTakesNoInput) {
    QuietAbility& notASkin = ability(51, true);
    // The type alone leads the shop to the skin dialog; the class of the item plays no part in the
    // choice.
    notASkin.Type = Game::ItemsTypes::Clothes;
    // Writes the worn head item straight into the loadout, under the key for that slot. It has to
    // be there before the dialog opens, as the dialog takes its icons from it.
    Game::PlayerStoreProfile::CurrentLoadout().Skin.InsertOrAssign(
        *Game::Loadout::KeyFromSkinSlot().Find(Game::SkinSlot::Head), 51);
    shop->OpenDialogPanel(notASkin);
    ASSERT_TRUE(skins->gameObject().activeSelf());
    EXPECT_FALSE(abilities->gameObject().activeSelf());
    // Neither button can be clicked, even the head's, which shows an item: the dialog only
    // displays what is worn.
    EXPECT_FALSE(clickable(*skins, 0));
    EXPECT_FALSE(clickable(*skins, 1));
    EXPECT_EQ(skins->DialogHelpers[0]->ItemIcon->Sprite(), notASkin.ShopVariables.ItemIcon) << "the worn head item";
    EXPECT_FALSE(skins->DialogHelpers[1]->ItemIcon->gameObject().activeSelf()) << "nothing on the body";
}

}  // namespace
