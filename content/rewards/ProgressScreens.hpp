#pragma once
// The level and VIP screens of the shop: the current, next and after-next
// level columns, the raise panel with the price and buy button, and the
// panel shown at the top level.
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"

namespace engine {
class Scene;
}

namespace Game {
class GameItem;
class LevelViewController;
class VipViewController;
}  // namespace Game

namespace content::rewards {

inline constexpr std::string_view kLevelScreen = "LevelScreen";
inline constexpr std::string_view kVipScreen = "VipScreen";

Game::LevelViewController& buildLevelScreen(engine::Scene& scene, bool inGems, int expCost);
// vipItems[n] grants VIP level n; element 0 is not used.
Game::VipViewController& buildVipScreen(engine::Scene& scene, std::vector<engine::Ref<Game::GameItem>> vipItems);

}  // namespace content::rewards
