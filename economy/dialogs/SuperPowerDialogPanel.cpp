/*
 * Matches ability items to slot buttons and equips the chosen one. Both the fit test and the icon
 * lookup go by the button's Active flag, so a button sees only its own group of slots. Equipping
 * is handed to StuffManager, while the icons are read from PlayerAbilityManager's lists.
 */
#include "economy/dialogs/SuperPowerDialogPanel.hpp"

#include "economy/StuffManager.hpp"
#include "economy/items/GameItemAbility.hpp"
#include "player/abilities/PlayerAbilityManager.hpp"
#include "ui/shop/DialogSlotHelper.hpp"

ENGINE_REGISTER_TYPE(Game::SuperPowerDialogPanel, "Game.SuperPowerDialogPanel", Game::ShopDialogPanel) {}

namespace Game {

bool SuperPowerDialogPanel::CheckAvailable(DialogSlotHelper& button, GameItem* item) {
    const auto* slotButton = dynamic_cast<const DialogSuperpowerSlotHelper*>(&button);
    const auto* ability = dynamic_cast<const GameItemAbility*>(item);
    return slotButton && ability && ability->IsActive == slotButton->Active;
}

std::shared_ptr<engine::Sprite> SuperPowerDialogPanel::GetImage(DialogSlotHelper& button) {
    const auto* slotButton = dynamic_cast<const DialogSuperpowerSlotHelper*>(&button);
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (!slotButton || slotButton->SlotIndex < 0) return nullptr;
    const auto index = static_cast<std::size_t>(slotButton->SlotIndex);
    const GameItemAbility* held = nullptr;
    if (slotButton->Active) {
        const auto& slots = PlayerAbilityManager::ActiveAbilities();
        // An index past the end of the list means no icon: with three active slots, index 2 is
        // read and index 3 is not.
        if (index < slots.size()) held = slots[index].get();
    } else {
        const auto& slots = PlayerAbilityManager::PasiveAbilities();
        if (index < slots.size()) held = slots[index].get();
    }
    return held ? held->ShopVariables.ItemIcon : nullptr;
}

void SuperPowerDialogPanel::ProceedSlot(DialogSlotHelper& button) {
    auto* ability = dynamic_cast<GameItemAbility*>(currItem.get());
    if (!dynamic_cast<DialogSuperpowerSlotHelper*>(&button) || !ability) return;
    // Without a StuffManager nothing is equipped, yet the dialog still closes; a wrong button or
    // item returned earlier and leaves it open.
    if (StuffManager* equipment = StuffManager::Instance()) equipment->EquipAbility(ability, button.SlotIndex);
    Deinit();
}

}  // namespace Game
