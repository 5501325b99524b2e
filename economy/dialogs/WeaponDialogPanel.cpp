/*
 * Fits weapons to the holder's slots and sells slots that are still locked. CheckAvailable also
 * records on the button whether its slot must be bought first, and GetImage relies on that mark,
 * so the check has to run before the image is asked for. Equipping goes through StuffManager and
 * closes the dialog, while buying goes through a yes/no dialog whose answer may come later.
 */
#include "economy/dialogs/WeaponDialogPanel.hpp"

#include <string>

#include "economy/ShopManager.hpp"
#include "economy/StuffManager.hpp"
#include "economy/items/GameItemWeapon.hpp"
#include "engine/core/Log.hpp"
#include "ui/dialogs/UniversalYesNoPanel.hpp"
#include "ui/shop/DialogSlotHelper.hpp"
#include "weapons/Weapon.hpp"
#include "weapons/holder/WeaponController.hpp"

ENGINE_REGISTER_TYPE(Game::WeaponDialogPanel, "Game.WeaponDialogPanel", Game::ShopDialogPanel) {}

namespace Game {

bool WeaponDialogPanel::CheckAvailable(DialogSlotHelper& button, GameItem* item) {
    auto* slotButton = dynamic_cast<DialogWeaponSlotHelper*>(&button);
    auto* weaponItem = dynamic_cast<GameItemWeapon*>(item);
    if (!slotButton || !weaponItem) return false;
    const WeaponSlot* slot = slotButton->RelatedSlot();
    if (!slot) return false;
    const GameItem* unlock = slot->BuyToUnlock.get();
    // Written before the weapon is examined, so the lock mark is up to date even when the item
    // carries no weapon and the check fails. A slot without an unlock item is never marked.
    slotButton->BuyFirst = unlock && !Shop::ShopManager::BoughtAlredy(*unlock);
    const Weapon* weapon = weaponItem->Weapon.get();
    if (!weapon) return false;
    return slot->WeaponSlotType == WeaponController::GetTargetSlot(*weapon) ||
           slot->WeaponSlotType == WeaponSlotTypes::Universal;
}

std::shared_ptr<engine::Sprite> WeaponDialogPanel::GetImage(DialogSlotHelper& button) {
    auto* slotButton = dynamic_cast<DialogWeaponSlotHelper*>(&button);
    if (!slotButton) return nullptr;
    // The lock takes precedence over the slot's content: a marked slot shows the lock even if its
    // WeaponPrefab is set.
    if (slotButton->BuyFirst) {
        const Shop::ShopManager* shop = Shop::ShopManager::Instance();
        return shop ? shop->ShopIcons.LockedSlotSprite : nullptr;
    }
    const WeaponSlot* slot = slotButton->RelatedSlot();
    const Weapon* weapon = slot ? slot->WeaponPrefab.get() : nullptr;
    return weapon ? weapon->image : nullptr;
}

void WeaponDialogPanel::ProceedSlot(DialogSlotHelper& button) {
    if (!dynamic_cast<DialogWeaponSlotHelper*>(&button)) return;
    if (StuffManager* equipment = StuffManager::Instance())
        equipment->EquipWeapon(dynamic_cast<GameItemWeapon*>(currItem.get()), button.SlotIndex, false);
    Deinit();
}

void WeaponDialogPanel::BuySlot(DialogSlotHelper& button) {
    auto* slotButton = dynamic_cast<DialogWeaponSlotHelper*>(&button);
    if (!slotButton) return;
    const WeaponSlot* slot = slotButton->RelatedSlot();
    // No follow-up action is passed, and a slot without an unlock item ends in BuyWeaponSlot's
    // null check.
    if (slot) BuyWeaponSlot(slot->BuyToUnlock.get(), nullptr);
}

void WeaponDialogPanel::BuyWeaponSlot(GameItem* slotItem, AdditionalAction additionalAction) {
    if (!slotItem) return;
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    if (!dialog) {
        engine::log::warning("WeaponDialogPanel: no confirmation dialog in the scene to offer the slot " +
                             slotItem->ShopVariables.Name);
        return;
    }
    Shop::ShopManager* shop = Shop::ShopManager::Instance();
    // Starts as true so that a missing shop or an item not for sale leaves the yes button
    // disabled; the balance is asked about only for an item that is for sale.
    bool cannot = true;
    if (shop && Shop::ShopManager::ItemAvailableForBuy(*slotItem))
        cannot = !Shop::ShopManager::EnoughMoneyToBuyItem(*slotItem);
    const std::string message = "Do you realy want to buy " + slotItem->ShopVariables.Name + " for " +
                                std::to_string(slotItem->ShopVariables.price) + " gems?";
    dialog->DisplayOffer(
        "Buy slot?", message,
        [item = engine::Ref<GameItem>(slotItem), action = std::move(additionalAction)] {
            Shop::ShopManager* live = Shop::ShopManager::Instance();
            GameItem* bought = item.get();
            if (!live || !bought) return;
            live->Buy(bought, 0);
            // The refresh follows the purchase so that the slot dialog is updated with the new
            // ownership, and the action runs last.
            live->UpdateDialogPanel(nullptr);
            if (action) action();
        },
        true, nullptr, cannot);
}

}  // namespace Game
