#pragma once
// The developer panel of the game scene: a screen canvas "CheatPanel" whose
// panel "Panel" holds a column of buttons in the top-left corner, one per action of
// the cheat manager, top to bottom: experience, health, stamina, money, gems,
// the camera stack switch, the marked quest's task and the teleport to the
// map mark. The manager sits on the canvas root and shows the panel only in a
// development build. The two stacked-camera configurations are scene data:
// the caller sets them on the manager.
#include <string_view>

namespace engine {
class Scene;
}

namespace Game {
class CheatManager;
}

namespace content::screens {

inline constexpr std::string_view kCheatPanel = "CheatPanel";
inline constexpr std::string_view kCheatButtons = "CheatPanel/Panel";
// The buttons under kCheatButtons, in the column's order.
inline constexpr std::string_view kCheatAddExperience = "AddExperienceButton";
inline constexpr std::string_view kCheatAddHealth = "AddHealthButton";
inline constexpr std::string_view kCheatResetStamina = "ResetStaminaButton";
inline constexpr std::string_view kCheatAddMoney = "AddMoneyButton";
inline constexpr std::string_view kCheatAddGems = "AddGemsButton";
inline constexpr std::string_view kCheatCameraConfig = "CameraConfigButton";
inline constexpr std::string_view kCheatCompleteTask = "CompleteTaskButton";
inline constexpr std::string_view kCheatTeleport = "TeleportButton";

// Builds the panel into the scene, awake at once.
Game::CheatManager& buildCheatPanel(engine::Scene& scene);

}  // namespace content::screens
