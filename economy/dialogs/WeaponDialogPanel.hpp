#pragma once
#include <functional>

#include "economy/dialogs/ShopDialogPanel.hpp"

namespace Game {

// The slot dialog of weapons: one button per slot of the default hero's
// weapon holder. A slot can take the weapon when its kind is the one the
// holder picks for that weapon, or Universal. A slot whose unlock item is not
// owned yet shows the shop's lock, and its click offers to buy the slot.
class WeaponDialogPanel : public ShopDialogPanel {
    ENGINE_TYPE(WeaponDialogPanel)

    // What to do once a slot purchase has gone through.
    using AdditionalAction = std::function<void()>;

    WeaponDialogPanel() = default;
    WeaponDialogPanel(const WeaponDialogPanel&) = default;

    // False unless a weapon slot button and a weapon item. Marks the button
    // as to be bought first when its slot's unlock item is not owned (such a
    // slot can still be available).
    bool CheckAvailable(DialogSlotHelper& button, GameItem* item) override;
    // The lock for a slot to be bought first; otherwise the icon of the weapon
    // in the holder's slot, or none for an empty slot.
    std::shared_ptr<engine::Sprite> GetImage(DialogSlotHelper& button) override;
    // Puts the current weapon item into the slot through the equipment
    // service (the slot that already holds it is emptied), then closes.
    void ProceedSlot(DialogSlotHelper& button) override;
    // Offers to buy the slot's unlock item.
    void BuySlot(DialogSlotHelper& button) override;

    // Asks "Buy slot?" for the slot item through the scene's confirmation
    // dialog (button colours swapped; the yes button disabled when the item
    // is not for sale or the balance does not cover it). Yes buys the item
    // without discount, refreshes the open slot dialog, then runs
    // additionalAction when given. Nothing without a slot item or a dialog.
    static void BuyWeaponSlot(GameItem* slotItem, AdditionalAction additionalAction);
};

}  // namespace Game
