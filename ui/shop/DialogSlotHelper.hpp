#pragma once
#include <memory>

#include "economy/items/SkinSlot.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

namespace Vantrel::CustomizableUI {
class ActivableImageComponent;
}

namespace Game {

class ShopDialogPanel;
struct WeaponSlot;

// A slot button of the shop's slot dialogs: one slot of its dialog, with a
// frame icon and the icon of what the slot holds. A click hands the button to
// its dialog: BuySlot when the slot must be bought first, else ProceedSlot.
class DialogSlotHelper : public engine::Behaviour {
    ENGINE_TYPE(DialogSlotHelper)

    engine::Ref<ShopDialogPanel> DialogPanel;
    // The slot must be bought before it can be used.
    bool BuyFirst = false;
    int SlotIndex = 0;
    // Taken from the button's own object when not set.
    engine::Ref<engine::Button> Button;
    engine::Ref<Vantrel::CustomizableUI::ActivableImageComponent> ButtonIcon;
    engine::Ref<Vantrel::CustomizableUI::ActivableImageComponent> ItemIcon;

    DialogSlotHelper() = default;
    DialogSlotHelper(const DialogSlotHelper&) = default;

    void onWake() override;

    // The button's click; nothing without a dialog.
    void OnClick();
    // Clickable when available; both icons show their active look when
    // available or highlighted; the item icon shows the sprite, or is hidden
    // when there is none.
    void UpdateSlot(bool available, std::shared_ptr<engine::Sprite> sprite, bool highlighted);

    void remapReferences(const engine::CloneMap& map) override;
};

// A slot button of the weapon dialog: SlotIndex is a slot number of the
// default hero's weapon holder (the equipment service's).
class DialogWeaponSlotHelper : public DialogSlotHelper {
    ENGINE_TYPE(DialogWeaponSlotHelper)

    DialogWeaponSlotHelper() = default;
    DialogWeaponSlotHelper(const DialogWeaponSlotHelper&) = default;

    // The holder's slot SlotIndex; nullptr without a default hero, a holder on
    // it, or such a slot.
    WeaponSlot* RelatedSlot() const;
};

// A slot button of the ability dialog: SlotIndex counts within the 3 active
// or the 5 passive ability slots.
class DialogSuperpowerSlotHelper : public DialogSlotHelper {
    ENGINE_TYPE(DialogSuperpowerSlotHelper)

    // An active-ability slot rather than a passive one.
    bool Active = false;

    DialogSuperpowerSlotHelper() = default;
    DialogSuperpowerSlotHelper(const DialogSuperpowerSlotHelper&) = default;
};

// A slot button of the skin dialog: shows what the hero wears in one skin slot.
class DialogSkinSlotHelper : public DialogSlotHelper {
    ENGINE_TYPE(DialogSkinSlotHelper)

    Game::SkinSlot SlotType = Game::SkinSlot::Head;

    DialogSkinSlotHelper() = default;
    DialogSkinSlotHelper(const DialogSkinSlotHelper&) = default;
};

}  // namespace Game
