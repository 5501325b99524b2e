#pragma once
// The reward store (five gem offers paid after a number of rewarded videos)
// and the free-money button with its offer panel (2000 money or 25 gems a
// video).
#include <string_view>
#include <vector>

#include "economy/rewards/RewardStoreController.hpp"

namespace engine {
class Scene;
}

namespace Game::GlobalComponent {
class FreeMoneyManagerImproved;
}

namespace content::rewards {

inline constexpr std::string_view kRewardStore = "RewardStore";
inline constexpr std::string_view kFreeMoney = "FreeMoney";

// The game's offers: 1, 3, 5, 8 and 12 videos for 5, 20, 40, 70 and 120 gems.
std::vector<Game::RewardStoreController::ElementInfor> rewardStoreOffers();

Game::RewardStoreController& buildRewardStore(engine::Scene& scene,
                                              std::vector<Game::RewardStoreController::ElementInfor> offers = {});
// The button hides itself after a click until the next tick when hideOnClick, else it is only disabled.
Game::GlobalComponent::FreeMoneyManagerImproved& buildFreeMoney(engine::Scene& scene, bool hideOnClick);

}  // namespace content::rewards
