/*
 * Checks the stock counters for health kits and armour plates: the number in the label, the plate
 * spent when the armour display is enabled again, and the button that uses a unit or opens the
 * shop. The fixture builds the shared player scene, and its helper creates each display fully
 * wired before enabling it, since enabling is what fills the label. Later amounts arrive through
 * CallEvent or through using an item, and the tests read them back from the label, the stocks and
 * the hero's health and armour.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "player/body/PlayerEquipmentItemDisplay.hpp"
#include "player/tests/PlayerSceneFixture.hpp"

using namespace engine;
using Game::PlayerEquipmentItemDisplay;

namespace {

class EquipmentDisplay : public playertest::PlayerScene {
protected:
    // The stored armour is 0 and the slider starts hidden, so a slider that shows later means
    // armour was put on.
    EquipmentDisplay() {
        buildPlayerScene();
        addArmour(0.0f);
        frame();
    }

    // A display of the item with its label and shop button, enabled at once.
    PlayerEquipmentItemDisplay& display(Game::GameItem& item, const char* name) {
        GameObject& o = object(name);
        // Kept inactive while the references are filled in. On an active object the component
        // would be enabled on being added, before it had an item or a label.
        o.setActive(false);
        PlayerEquipmentItemDisplay& d = o.addComponent<PlayerEquipmentItemDisplay>();
        d.gameItem = Ref<Game::GameItem>(&item);
        d.amountText = Ref<Text>(&o.createChild("Amount").addComponent<Text>());
        Button& button = o.createChild("Shop").addComponent<Button>();
        // Both displays of a test count into the same field, so two presses that open the shop
        // give 2.
        button.onClick.add([this] { ++shopOpened; });
        d.shopButton = Ref<Button>(&button);
        o.setActive(true);
        return d;
    }
    static std::string shown(const PlayerEquipmentItemDisplay& d) { return d.amountText.get()->text; }

    int shopOpened = 0;
};

TEST_F(EquipmentDisplay, EachDisplayShowsItsOwnStockAndItsChanges) {
    setKits(3);
    setPlates(5);
    PlayerEquipmentItemDisplay& kitDisplay = display(*kit, "Kits");
    PlayerEquipmentItemDisplay& plateDisplay = display(*plate, "Plates");
    EXPECT_EQ(shown(kitDisplay), "3");
    EXPECT_EQ(shown(plateDisplay), "5");
    PlayerEquipmentItemDisplay::CallEvent(kit, 2);
    EXPECT_EQ(shown(kitDisplay), "2");
    EXPECT_EQ(shown(plateDisplay), "5") << "another item's change";
    plateDisplay.gameObject().setActive(false);
    PlayerEquipmentItemDisplay::CallEvent(plate, 1);
    EXPECT_EQ(shown(plateDisplay), "5") << "a disabled display does not listen";
    // A null item matches neither display, so the kit label keeps its 2 and never shows 9.
    PlayerEquipmentItemDisplay::CallEvent(nullptr, 9);
    EXPECT_EQ(shown(kitDisplay), "2");
}

TEST_F(EquipmentDisplay, OnlyALaterEnablingOfTheArmourDisplayPutsArmourOn) {
    setPlates(2);
    setKits(2);
    PlayerEquipmentItemDisplay& plateDisplay = display(*plate, "Plates");
    PlayerEquipmentItemDisplay& kitDisplay = display(*kit, "Kits");
    EXPECT_FALSE(sliderShown()) << "the first enabling never touches the armour";
    EXPECT_EQ(plates(), 2);
    EXPECT_TRUE(plateDisplay.initialized);

    kitDisplay.gameObject().setActive(false);
    kitDisplay.gameObject().setActive(true);
    EXPECT_FALSE(sliderShown()) << "the kit display has nothing to do with armour";

    // The first enabling has already set initialized, so this one takes a plate: 2 - 1 = 1, and
    // the armour goes from 0 to its maximum.
    plateDisplay.gameObject().setActive(false);
    plateDisplay.gameObject().setActive(true);
    EXPECT_TRUE(sliderShown());
    EXPECT_EQ(plates(), 1);
    EXPECT_FLOAT_EQ(armour->BodyArmor.Current, armour->BodyArmor.Max);
    EXPECT_EQ(shown(plateDisplay), "1") << "the plate taken is announced";
}

TEST_F(EquipmentDisplay, TheButtonUsesOneUnitOrOpensTheShop) {
    PlayerEquipmentItemDisplay& plateDisplay = display(*plate, "Plates");
    PlayerEquipmentItemDisplay& kitDisplay = display(*kit, "Kits");
    armour->BodyArmor.Current = 10.0f;
    slider->gameObject().setActive(true);
    player->Health.Current = 20.0f;

    setPlates(1);
    plateDisplay.UseEquipmentItem();
    EXPECT_EQ(plates(), 0);
    EXPECT_FLOAT_EQ(armour->BodyArmor.Current, armour->BodyArmor.Max);

    setKits(1);
    kitDisplay.UseEquipmentItem();
    EXPECT_EQ(kits(), 0);
    EXPECT_FLOAT_EQ(player->Health.Current, 100.0f);
    EXPECT_EQ(shopOpened, 0);

    // Both stocks were used up above, so neither press has a unit to take and each one ends in a
    // click of its shop button.
    plateDisplay.UseEquipmentItem();
    kitDisplay.UseEquipmentItem();
    EXPECT_EQ(shopOpened, 2) << "an empty stock opens the shop";
}

}  // namespace
