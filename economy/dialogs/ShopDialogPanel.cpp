/*
 * Redraws the slot buttons of a shop dialog for the item being placed, with the virtual checks
 * supplying what each button shows.
 */
#include "economy/dialogs/ShopDialogPanel.hpp"

#include "economy/GameItem.hpp"
#include "economy/ShopManager.hpp"
#include "ui/shop/DialogSlotHelper.hpp"

ENGINE_REGISTER_TYPE(Game::ShopDialogPanel, "Game.ShopDialogPanel", engine::Behaviour) {}

namespace Game {

void ShopDialogPanel::UpdatePanel(GameItem* item) {
    if (item) currItem = engine::Ref<GameItem>(item);
    for (const engine::Ref<DialogSlotHelper>& ref : DialogHelpers) {
        DialogSlotHelper* button = ref.get();
        if (!button) continue;
        // Null until an item has been given, so overrides of the checks must accept null.
        GameItem* current = currItem.get();
        // Runs before the other two because it may also mark the button.
        const bool available = CheckAvailable(*button, current);
        std::shared_ptr<engine::Sprite> image = GetImage(*button);
        button->UpdateSlot(available, std::move(image), CheckHighlighted(*button, current));
    }
}

void ShopDialogPanel::Deinit() {
    // Closes the shop's current dialog, whichever that is.
    if (Shop::ShopManager* shop = Shop::ShopManager::Instance()) shop->CloseDialogPanel();
}

void ShopDialogPanel::remapReferences(const engine::CloneMap& map) {
    for (engine::Ref<DialogSlotHelper>& button : DialogHelpers) button = map.map(button);
    currItem = map.map(currItem);
}

}  // namespace Game
