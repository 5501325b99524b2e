/*
 * Binds a button to one weapon slot by index and looks the slot up afresh each time through the
 * current hero's WeaponController. Refresh draws the slot's state when the button is enabled and
 * after a purchase; OnClick either offers the unlock or selects the slot. Without a hero, a holder
 * or a valid index, Refresh leaves the button as it was.
 */
#include "ui/game/UIWeaponHelper.hpp"

#include "economy/GameItem.hpp"
#include "economy/ShopManager.hpp"
#include "economy/dialogs/WeaponDialogPanel.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "ui/transitions/ActivableImageComponent.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/holder/WeaponManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::UIWeaponHelper, "Game.UIWeaponHelper", engine::Behaviour) {
    t.method("OnClick", &Game::UIWeaponHelper::OnClick);
}

namespace {

WeaponController* CurrentHolder() {
    const PlayerManager* players = PlayerManager::Instance();
    const Player* hero = players ? players->Player.get() : nullptr;
    return hero ? hero->gameObject().get<WeaponController>() : nullptr;
}

}  // namespace

void UIWeaponHelper::onWake() {
    if (!Button) Button = engine::Ref<engine::Button>(gameObject().get<engine::Button>());
    // The handler is attached to whichever button was found, so the fallback lookup has to come
    // first.
    if (engine::Button* button = Button.get()) button->onClick.add(*this, &UIWeaponHelper::OnClick);
}

WeaponSlot* UIWeaponHelper::Slot() const {
    WeaponController* holder = CurrentHolder();
    // The negative test must precede the cast below, which would turn -1 into a huge unsigned
    // index. With 4 slots, indices 0 to 3 pass and 4 gives nullptr.
    if (!holder || RelatedSlotIndex < 0) return nullptr;
    auto& slots = holder->WeaponSet.Slots;
    if (static_cast<std::size_t>(RelatedSlotIndex) >= slots.size()) return nullptr;
    // The pointer leads into the holder's own container, so use it at once rather than storing it.
    return &slots[static_cast<std::size_t>(RelatedSlotIndex)];
}

bool UIWeaponHelper::Locked() const {
    const WeaponSlot* slot = Slot();
    return slot && !slot->Available();
}

void UIWeaponHelper::Refresh() {
    const WeaponSlot* slot = Slot();
    if (!slot) return;
    engine::Button* button = Button.get();
    Vantrel::CustomizableUI::ActivableImageComponent* buttonIcon = ButtonIcon.get();
    Vantrel::CustomizableUI::ActivableImageComponent* weaponIcon = WeaponIcon.get();
    const Weapon* weapon = slot->WeaponPrefab.get();
    if (!weapon) {
        const bool locked = !slot->Available();
        // An empty slot reacts to clicks only while locked, because the click is then what opens
        // the purchase offer.
        if (button) button->setInteractable(locked);
        if (buttonIcon) buttonIcon->SetState(false);
        if (weaponIcon) {
            weaponIcon->SetState(false);
            const Shop::ShopManager* shop = locked ? Shop::ShopManager::Instance() : nullptr;
            // A locked slot takes the shop's lock sprite, or none when there is no shop; an
            // unlocked one takes EmptySlotIcon.
            weaponIcon->SetSprite(locked ? (shop ? shop->ShopIcons.LockedSlotSprite : nullptr) : EmptySlotIcon);
        }
        return;
    }
    if (button) button->setInteractable(true);
    if (buttonIcon) buttonIcon->SetState(true);
    if (weaponIcon) {
        weaponIcon->SetState(true);
        weaponIcon->SetSprite(weapon->image);
    }
}

void UIWeaponHelper::OnClick() {
    // Locked() is true only when Slot() found a slot, which is why the result of Slot() is used
    // below without a null test.
    if (Locked()) {
        // The slot's purchase offer; once bought, the button shows the slot anew.
        WeaponDialogPanel::BuyWeaponSlot(Slot()->BuyToUnlock.get(), [self = engine::Ref<UIWeaponHelper>(this)] {
            // The purchase may finish after this button is gone, so the Ref is resolved first.
            if (UIWeaponHelper* button = self.get()) button->Refresh();
        });
        return;
    }
    WeaponController* holder = CurrentHolder();
    if (!holder) return;
    holder->ChooseSlot(RelatedSlotIndex);
    if (WeaponManager* manager = WeaponManager::Instance()) manager->CloseWeaponPanel();
}

void UIWeaponHelper::remapReferences(const engine::CloneMap& map) {
    Button = map.map(Button);
    ButtonIcon = map.map(ButtonIcon);
    WeaponIcon = map.map(WeaponIcon);
}

}  // namespace Game
