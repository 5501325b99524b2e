/*
 * Checks how weapon slot buttons show the slots of the hero's holder and what a click on them
 * does. The fixture builds the hero, the managers, the shop and the screen, runs a frame and
 * pauses the game; each test then makes the buttons it needs with button(). A button reads its
 * slot by index, so the slot table filled in SetUp decides its icon, its tint and whether it can
 * be clicked. The click tests follow the effect through the holder, the panel and the pause state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "economy/ShopManager.hpp"
#include "economy/items/GameItemWeapon.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "foundation/app/GameplayUtils.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "ui/game/UIGame.hpp"
#include "ui/game/UIWeaponHelper.hpp"
#include "ui/transitions/ActivableImageComponent.hpp"
#include "weapons/Weapon.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/holder/WeaponManager.hpp"

using namespace engine;
using Vantrel::CustomizableUI::ActivableImageComponent;
using Vantrel::CustomizableUI::ImageTransition;
using Vantrel::CustomizableUI::PaletteColor;

namespace {

// Each call makes a new sprite on its own texture, so comparing pointers tells the pistol, empty
// and lock icons apart.
std::shared_ptr<Sprite> sprite() { return Sprite::create(std::make_shared<Texture2D>(8, 8)); }

// The hero's holder with the fists (0), a filled pistol slot (1), an empty
// slot (2) and an empty slot unlocked by an item (3); the open weapon panel
// of a paused game, and the shop with its lock sprite.
class WeaponSlotButtons : public testkit::EngineTest {
protected:
    void SetUp() override {
        GameObject& h = object("Hero");
        hero = &h.addComponent<Game::Player>();
        holder = &h.addComponent<Game::WeaponController>();
        holder->WeaponSet.Slots.resize(4);
        using S = Game::WeaponSlotTypes;
        const S kinds[] = {S::None, S::Additional, S::Main, S::Heavy};
        for (std::size_t i = 0; i < 4; ++i) holder->WeaponSet.Slots[i].WeaponSlotType = kinds[i];
        pistol = &h.createChild("Pistol").addComponent<Game::Weapon>();
        pistol->image = pistolIcon;
        // The pistol starts inactive, so finding it active after a click shows that choosing the
        // slot switched it on.
        pistol->gameObject().setActive(false);
        holder->WeaponSet.Slots[1].WeaponPrefab = Ref<Game::Weapon>(pistol);
        // One object serves as prefab and instance, so the tests can compare the weapon in hand
        // with `pistol` directly.
        holder->WeaponSet.Slots[1].WeaponInstance = Ref<Game::Weapon>(pistol);
        unlock = &object("SlotUnlock").addComponent<Game::GameItemWeapon>();
        unlock->ID = 900;
        holder->WeaponSet.Slots[3].BuyToUnlock = Ref<Game::GameItem>(unlock);

        object("Managers").addComponent<Game::PlayerManager>();
        object("Shop").addComponent<Game::Shop::ShopManager>().ShopIcons.LockedSlotSprite = lockIcon;
        screen = &object("UI").addComponent<Game::UIGame>();
        panel = &object("ChooseWeapon");
        GameObject& m = object("WeaponManager");
        m.addComponent<Game::WeaponManager>().chooseWeaponPanel = Ref<GameObject>(panel);
        frame();
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on with a
        // manager that holds another player or none.
        ASSERT_EQ(Game::PlayerManager::Instance()->Player.get(), hero);
        screen->Pause();
        frame();
    }
    // The pause is set through static calls and not held by the fixture, so it is lifted here for
    // tests that end paused, such as the locked slot one.
    void TearDown() override { Game::GameplayUtils::ResumeGame(); }

    // A slot button under the panel with its two icons; woken and enabled.
    Game::UIWeaponHelper& button(int slot) {
        GameObject& o = panel->createChild("Slot" + std::to_string(slot));
        // The object stays off until the index and icons are set, because the tests read the
        // button's look right after waking, with no call to Refresh.
        o.setActive(false);
        o.addComponent<Button>();
        Game::UIWeaponHelper& b = o.addComponent<Game::UIWeaponHelper>();
        b.RelatedSlotIndex = slot;
        b.EmptySlotIcon = emptyIcon;
        b.ButtonIcon = Ref<ActivableImageComponent>(&icon(o, "Frame"));
        b.WeaponIcon = Ref<ActivableImageComponent>(&icon(o, "Weapon"));
        o.setActive(true);
        return b;
    }
    ActivableImageComponent& icon(GameObject& parent, const char* name) {
        GameObject& o = parent.createChild(name);
        Image& image = o.addComponent<Image>();
        ActivableImageComponent& c = o.addComponent<ActivableImageComponent>();
        c.activableImage.image = Ref<Image>(&image);
        // With ColorTint alone the state shows in the colour: the green channel is 1.0 when active
        // and 0.5 when inactive.
        c.Transitor().transition = ImageTransition::ColorTint;
        c.Transitor().colorTintData.activeColor = Ref<PaletteColor>(&on);
        c.Transitor().colorTintData.inactiveColor = Ref<PaletteColor>(&off);
        return c;
    }
    // The fixture never sets this reference. The helper takes it from its own object, so call this
    // only on a button that has been woken.
    static Button& buttonOf(Game::UIWeaponHelper& b) { return *b.Button; }

    PaletteColor on{Color{0.0f, 1.0f, 0.0f, 1.0f}};
    PaletteColor off{Color{0.5f, 0.5f, 0.5f, 1.0f}};
    std::shared_ptr<Sprite> pistolIcon = sprite(), emptyIcon = sprite(), lockIcon = sprite();
    Game::Player* hero = nullptr;
    Game::WeaponController* holder = nullptr;
    Game::Weapon* pistol = nullptr;
    Game::GameItemWeapon* unlock = nullptr;
    Game::UIGame* screen = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(WeaponSlotButtons, EachButtonShowsWhatItsSlotHolds) {
    struct Case {
        int slot;
        bool interactable;
        bool iconsOn;
        const std::shared_ptr<Sprite>* sprite;
    };
    const Case cases[] = {
        {1, true, true, &pistolIcon},   // filled: the weapon's icon
        {2, false, false, &emptyIcon},  // empty: nothing to choose
        {3, true, false, &lockIcon},    // empty and locked: offers its purchase
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        Game::UIWeaponHelper& b = button(c.slot);
        EXPECT_EQ(b.Button.get(), b.gameObject().get<Button>()) << "taken from its own object";
        EXPECT_EQ(buttonOf(b).interactable(), c.interactable);
        // CheckState compares the sprite with the transitor's default sprite as well as the tint,
        // so a frame whose sprite differs from that default would fail here too.
        EXPECT_TRUE(b.ButtonIcon->CheckState(c.iconsOn));
        const Color weaponTint = b.WeaponIcon->Image()->color();
        // Slot 3 shows that tint and clicking are separate: its button is interactable, yet its
        // icon has the inactive 0.5 green.
        EXPECT_EQ(weaponTint.g, c.iconsOn ? 1.0f : 0.5f) << "the weapon icon's active or inactive look";
        EXPECT_EQ(b.WeaponIcon->Sprite(), *c.sprite);
        EXPECT_EQ(b.Locked(), c.slot == 3);
    }
}

TEST_F(WeaponSlotButtons, ARefreshAfterTheUnlockItemIsBoughtShowsTheSlotAsEmpty) {
    Game::UIWeaponHelper& b = button(3);
    ASSERT_TRUE(b.Locked());
    // Records the item as bought under its ID, 900, without going through a purchase in the shop;
    // Refresh then makes the button read the new state.
    Game::Shop::ShopManager::SetBIValue(unlock->ID, 1, false);
    b.Refresh();
    EXPECT_FALSE(b.Locked());
    // The slot has moved from the look of case 3 (clickable, lock icon) to that of case 2 (not
    // clickable, empty icon).
    EXPECT_FALSE(buttonOf(b).interactable());
    EXPECT_EQ(b.WeaponIcon->Sprite(), emptyIcon);
}

TEST_F(WeaponSlotButtons, ClickingAFilledSlotPutsItsWeaponInHandAndResumesTheGame) {
    ASSERT_TRUE(Game::GameplayUtils::OnPause());
    Game::UIWeaponHelper& b = button(1);
    EXPECT_TRUE(buttonOf(b).click());
    // A frame runs before the results are read, so effects that wait for the next update are
    // counted as well.
    frame();
    EXPECT_EQ(holder->CurrentWeapon(), pistol);
    EXPECT_TRUE(pistol->gameObject().activeSelf());
    EXPECT_FALSE(panel->activeSelf()) << "the panel closed";
    EXPECT_FALSE(Game::GameplayUtils::OnPause());
}

TEST_F(WeaponSlotButtons, ALockedSlotIsNotChosenAndThePanelStaysOpen) {
    // Puts the pistol in hand first, so that the test can tell a kept weapon from one replaced by
    // the click.
    holder->ChooseSlot(1);
    Game::UIWeaponHelper& b = button(3);
    // A locked slot accepts the click, unlike an empty one, so the test covers the click's
    // handling and not a disabled button.
    EXPECT_TRUE(buttonOf(b).click());
    frame();
    EXPECT_EQ(holder->CurrentWeapon(), pistol) << "the weapon in hand stays";
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(Game::GameplayUtils::OnPause());
}

}  // namespace
