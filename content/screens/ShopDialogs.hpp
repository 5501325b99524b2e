#pragma once
// The shop's slot dialogs and the scene's yes/no dialog. The weapon slot
// dialog is a screen canvas with the dialog backdrop ("Placeholder") and,
// on it, one slot button per slot of the hero's weapon holder (frame, weapon
// icon); the yes/no dialog is a canvas above every other screen with its
// header, message and the yes and no buttons.
#include <string_view>

namespace engine {
class Scene;
}

namespace Game {
class UniversalYesNoPanel;
class WeaponDialogPanel;
namespace Shop {
class ShopManager;
}
}  // namespace Game

namespace content::screens {

inline constexpr std::string_view kShopDialogs = "ShopDialogs";
inline constexpr std::string_view kWeaponSlotDialog = "ShopDialogs/Placeholder/WeaponDialog";
inline constexpr std::string_view kYesNoPanel = "YesNoPanel";
// Paths of the yes/no dialog's parts under its root object.
inline constexpr std::string_view kYesNoContent = "YesNoPanel/Content";
inline constexpr std::string_view kYesNoHeader = "YesNoPanel/Content/Header/Text";
inline constexpr std::string_view kYesNoMessage = "YesNoPanel/Content/Message";
inline constexpr std::string_view kYesNoYes = "YesNoPanel/Content/YesButton";
inline constexpr std::string_view kYesNoNo = "YesNoPanel/Content/NoButton";

// Builds the weapon slot dialog with `slots` slot buttons (slot numbers
// 0 … slots - 1), hidden, and hands it and its backdrop to the shop.
Game::WeaponDialogPanel& buildWeaponSlotDialog(engine::Scene& scene, Game::Shop::ShopManager& shop, int slots);

// Builds the yes/no dialog, closed; it is the scene's dialog once it woke.
Game::UniversalYesNoPanel& buildYesNoPanel(engine::Scene& scene);

}  // namespace content::screens
