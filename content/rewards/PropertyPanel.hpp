#pragma once
// The property panel that a property's map mark opens: name, picture,
// description, price, income, period and the time to the next payout, with
// the buy, collect and teleport buttons, the waiting notice shown until the
// server time is known and the not-enough-money notice.
#include <string_view>

namespace engine {
class Scene;
}

namespace Game {
class InteractivePanelContainer;
}

namespace content::rewards {

inline constexpr std::string_view kPropertyPanel = "PropertyPanel";

Game::InteractivePanelContainer& buildPropertyPanel(engine::Scene& scene);

}  // namespace content::rewards
