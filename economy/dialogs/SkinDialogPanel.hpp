#pragma once
#include "economy/dialogs/ShopDialogPanel.hpp"

namespace Game {

// The slot dialog of skins: shows what the hero wears in each skin slot and
// takes no input.
class SkinDialogPanel : public ShopDialogPanel {
    ENGINE_TYPE(SkinDialogPanel)

    SkinDialogPanel() = default;
    SkinDialogPanel(const SkinDialogPanel&) = default;

    bool CheckAvailable(DialogSlotHelper&, GameItem*) override { return false; }
    // The icon of the item worn in a skin slot button's slot, or none.
    std::shared_ptr<engine::Sprite> GetImage(DialogSlotHelper& button) override;
};

}  // namespace Game
