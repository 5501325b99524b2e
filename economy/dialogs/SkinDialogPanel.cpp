/*
 * Turns a skin slot button into the shop icon of the item worn in that slot; a button of another
 * kind and an empty slot both give no icon.
 */
#include "economy/dialogs/SkinDialogPanel.hpp"

#include "economy/GameItem.hpp"
#include "economy/StuffManager.hpp"
#include "ui/shop/DialogSlotHelper.hpp"

ENGINE_REGISTER_TYPE(Game::SkinDialogPanel, "Game.SkinDialogPanel", Game::ShopDialogPanel) {}

namespace Game {

std::shared_ptr<engine::Sprite> SkinDialogPanel::GetImage(DialogSlotHelper& button) {
    const auto* slotButton = dynamic_cast<const DialogSkinSlotHelper*>(&button);
    const GameItem* worn = slotButton ? StuffManager::ItemInSkinSlot(slotButton->SlotType) : nullptr;
    return worn ? worn->ShopVariables.ItemIcon : nullptr;
}

}  // namespace Game
