#pragma once
// The lucky spin panel: the wheel, the prize picture and its value, the free
// and video spin buttons, the plain and doubled claim buttons, the input
// blocker shown while the wheel turns and a row of flying coins.
#include <string_view>

namespace engine {
class Scene;
}

namespace Game {
class SpinUIControl;
}

namespace content::rewards {

inline constexpr std::string_view kSpinPanel = "SpinPanel";
inline constexpr int kSpinCoins = 5;

Game::SpinUIControl& buildSpinPanel(engine::Scene& scene, bool active = true);

}  // namespace content::rewards
