#pragma once
// The one-time offer panel: the item's picture, the discounted gem price, the
// "-N% OFF!" line, the buy and close buttons. Hidden until an offer.
#include <string_view>

namespace engine {
class Scene;
}

namespace Game {
class OneTimeOffer;
}

namespace content::rewards {

inline constexpr std::string_view kOneTimeOffer = "OneTimeOffer";
inline constexpr int kOneTimeOfferDiscount = 15;

Game::OneTimeOffer& buildOneTimeOffer(engine::Scene& scene);

}  // namespace content::rewards
