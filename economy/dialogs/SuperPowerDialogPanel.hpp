#pragma once
#include "economy/dialogs/ShopDialogPanel.hpp"

namespace Game {

// The slot dialog of abilities: the hero's 3 active and 5 passive ability
// slots. An active ability fits only the active slots, a passive one only
// the passive slots.
class SuperPowerDialogPanel : public ShopDialogPanel {
    ENGINE_TYPE(SuperPowerDialogPanel)

    SuperPowerDialogPanel() = default;
    SuperPowerDialogPanel(const SuperPowerDialogPanel&) = default;

    // A superpower slot button and an ability of the button's group.
    bool CheckAvailable(DialogSlotHelper& button, GameItem* item) override;
    // The icon of the ability in the button's slot, or none.
    std::shared_ptr<engine::Sprite> GetImage(DialogSlotHelper& button) override;
    // Puts the current ability into the slot through the equipment service,
    // then closes.
    void ProceedSlot(DialogSlotHelper& button) override;
};

}  // namespace Game
