#pragma once
// The upgrade screen: a screen canvas with a tab button per stat group
// ("Body", "Combat", "Defence"), the rows of the current group (icon, name,
// level bar, raise button), the button of the rewarded video for five points
// and the points popup. The groups and the stat names are the resources under
// "Upgrade/"; the level values are the hero's "UpgradeList".
#include <string_view>

namespace engine {
class Scene;
}

namespace Game {
class UpgradeManager;
}

namespace content::screens {

inline constexpr std::string_view kUpgradeScreen = "UpgradeScreen";
// Paths of the screen's parts under its root object.
inline constexpr std::string_view kUpgradeTabs = "UpgradeScreen/Panel/Tabs";
inline constexpr std::string_view kUpgradeRows = "UpgradeScreen/Panel/Rows";
inline constexpr std::string_view kUpgradeAddPoints = "UpgradeScreen/Panel/AddPointsButton";
inline constexpr std::string_view kUpgradePopupText = "UpgradeScreen/PointsPopup/Text";

// Builds the screen into the scene, active or not; its manager builds the
// tabs and rows each time the screen is shown.
Game::UpgradeManager& buildUpgradeScreen(engine::Scene& scene, bool active = true);

}  // namespace content::screens
