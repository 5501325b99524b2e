/*
 * Connects a slot button of the shop dialog to its panel. Waking subscribes OnClick, a click hands
 * the slot itself to the panel to be bought or proceeded with, and UpdateSlot sets how the slot
 * looks and whether it can be pressed. The weapon variant also finds the weapon slot it stands for
 * by index.
 */
#include "ui/shop/DialogSlotHelper.hpp"

#include "economy/StuffManager.hpp"
#include "economy/dialogs/ShopDialogPanel.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "ui/transitions/ActivableImageComponent.hpp"
#include "weapons/holder/WeaponController.hpp"

ENGINE_REGISTER_TYPE(Game::DialogSlotHelper, "Game.DialogSlotHelper", engine::Behaviour) {
    t.method("OnClick", &Game::DialogSlotHelper::OnClick);
}
ENGINE_REGISTER_TYPE(Game::DialogWeaponSlotHelper, "Game.DialogWeaponSlotHelper", Game::DialogSlotHelper) {}
ENGINE_REGISTER_TYPE(Game::DialogSuperpowerSlotHelper, "Game.DialogSuperpowerSlotHelper", Game::DialogSlotHelper) {}
ENGINE_REGISTER_TYPE(Game::DialogSkinSlotHelper, "Game.DialogSkinSlotHelper", Game::DialogSlotHelper) {}

namespace Game {

void DialogSlotHelper::onWake() {
    // An assigned button is kept; only an empty reference falls back to the button on this object.
    // This has to come before the subscription below.
    if (!Button) Button = engine::Ref<engine::Button>(gameObject().get<engine::Button>());
    if (engine::Button* button = Button.get()) button->onClick.add(*this, &DialogSlotHelper::OnClick);
}

void DialogSlotHelper::OnClick() {
    ShopDialogPanel* dialog = DialogPanel.get();
    if (!dialog) return;
    if (BuyFirst) dialog->BuySlot(*this);
    else dialog->ProceedSlot(*this);
}

void DialogSlotHelper::UpdateSlot(bool available, std::shared_ptr<engine::Sprite> sprite, bool highlighted) {
    if (engine::Button* button = Button.get()) button->setInteractable(available);
    // A highlighted slot is lit even when it is unavailable: with available false and highlighted
    // true it looks active but cannot be pressed.
    const bool lit = available || highlighted;
    if (Vantrel::CustomizableUI::ActivableImageComponent* frame = ButtonIcon.get()) frame->SetState(lit);
    if (Vantrel::CustomizableUI::ActivableImageComponent* icon = ItemIcon.get()) {
        icon->SetState(lit);
        // The sprite has to be tested before the move below, which leaves the pointer empty. A
        // slot without a sprite hides its icon object.
        icon->gameObject().setActive(sprite != nullptr);
        icon->SetSprite(std::move(sprite));
    }
}

void DialogSlotHelper::remapReferences(const engine::CloneMap& map) {
    // Maps the panel and the widgets, so that a cloned slot drives its own copies where these were
    // cloned with it.
    DialogPanel = map.map(DialogPanel);
    Button = map.map(Button);
    ButtonIcon = map.map(ButtonIcon);
    ItemIcon = map.map(ItemIcon);
}

WeaponSlot* DialogWeaponSlotHelper::RelatedSlot() const {
    WeaponController* holder = StuffManager::DefaultWeaponController();
    // Negative indexes are refused before the cast, which would turn them into huge numbers. With
    // 4 slots, 0 to 3 give a slot and 4 gives null.
    if (!holder || SlotIndex < 0) return nullptr;
    auto& slots = holder->WeaponSet.Slots;
    if (static_cast<std::size_t>(SlotIndex) >= slots.size()) return nullptr;
    // Points into the holder's own slots, so changes made through it reach the holder.
    return &slots[static_cast<std::size_t>(SlotIndex)];
}

}  // namespace Game
