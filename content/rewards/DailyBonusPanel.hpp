#pragma once
// The daily-bonus panel: a row of day buttons (one per step of the ladder)
// and the plain and doubled claim buttons. Hidden until a new day shows it.
#include <string_view>
#include <vector>

#include "economy/rewards/DailyBonus.hpp"

namespace engine {
class Scene;
}

namespace Game {
class DailyBonusesManager;
}

namespace content::rewards {

inline constexpr std::string_view kDailyBonusPanel = "DailyBonuses";

// The game's ladder: a week of money and gems, the gems growing toward its end.
std::vector<Game::DailyBonus> dailyBonusLadder();

// Builds the manager with the given ladder (the game's when empty).
Game::DailyBonusesManager& buildDailyBonusPanel(engine::Scene& scene, std::vector<Game::DailyBonus> ladder = {});

}  // namespace content::rewards
