#pragma once
// The reward popup: the money-or-gems part (icon and value), the skill-point
// part and the OK button. Hidden until a reward opens it.
#include <string_view>

namespace engine {
class Scene;
}

namespace Game {
class ReceiveResourcePanel;
}

namespace content::rewards {

inline constexpr std::string_view kRewardPopup = "RewardPopup";

Game::ReceiveResourcePanel& buildRewardPopup(engine::Scene& scene);

}  // namespace content::rewards
