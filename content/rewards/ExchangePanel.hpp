#pragma once
// The gems exchange panel: the two balances, the slider with its plus and
// minus buttons, the gems to pay and the money they give, the exchange button,
// the get-gems button shown without gems, the rate line and, in the form the
// shop opens when a price cannot be paid, the exchange-and-buy button.
#include <string_view>

#include "economy/offers/ExchangeConfig.hpp"

namespace engine {
class Scene;
}

namespace Game {
class ExchangeViewController;
}

namespace content::rewards {

inline constexpr std::string_view kExchangePanel = "ExchangePanel";

// The game's rate: one gem for 1000 money a step.
inline constexpr Game::Exchange::ExchangeConfig kExchangeRate{1, 1000};

// Builds the panel, shown or hidden. With `extended` its controller is an
// ExtendedExchangeController.
Game::ExchangeViewController& buildExchangePanel(engine::Scene& scene, bool extended, bool active = true,
                                                 Game::Exchange::ExchangeConfig config = kExchangeRate);

}  // namespace content::rewards
