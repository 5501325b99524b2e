#pragma once
#include <memory>
#include <vector>

#include "economy/ItemsTypes.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Sprite;
}

namespace Game {

class DialogSlotHelper;
class GameItem;

// The base of the shop's slot dialogs: a small panel with one button per
// slot of a kind, showing what each slot holds and which slots can take the
// item being placed. The shop opens the first dialog whose kinds list the
// item's kind; each kind of dialog decides through the virtual operations
// below what a slot shows and what a click on it does.
class ShopDialogPanel : public engine::Behaviour {
    ENGINE_TYPE(ShopDialogPanel)

    // The item kinds this dialog serves.
    std::vector<ItemsTypes> DialogPanelTypes;
    // Its slot buttons, in slot order.
    std::vector<engine::Ref<DialogSlotHelper>> DialogHelpers;
    // The item being placed.
    engine::Ref<GameItem> currItem;

    ShopDialogPanel() = default;
    ShopDialogPanel(const ShopDialogPanel&) = default;

    // The player chose the slot. Nothing in the base.
    virtual void ProceedSlot(DialogSlotHelper& button) { (void)button; }
    // The player chose a slot that must be bought first. Nothing in the base.
    virtual void BuySlot(DialogSlotHelper& button) { (void)button; }
    // The slot can take the item (may also mark the button as to be bought
    // first). True in the base.
    virtual bool CheckAvailable(DialogSlotHelper& button, GameItem* item) {
        (void)button;
        (void)item;
        return true;
    }
    // The slot is shown lit although it cannot take the item. False in the base.
    virtual bool CheckHighlighted(const DialogSlotHelper& button, const GameItem* item) const {
        (void)button;
        (void)item;
        return false;
    }
    // The icon of what the slot holds; none in the base.
    virtual std::shared_ptr<engine::Sprite> GetImage(DialogSlotHelper& button) {
        (void)button;
        return nullptr;
    }

    // A given item becomes the one being placed; then every slot button, in
    // order, shows whether it can take the current item, what it holds and
    // whether it is lit. Without an item the current one is shown again.
    void UpdatePanel(GameItem* item = nullptr);
    // Asks the shop to close the dialog.
    void Deinit();

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
