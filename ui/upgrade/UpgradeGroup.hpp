#pragma once
#include <memory>

#include "engine/render/Sprite.hpp"
#include "foundation/common/BaseListScriptable.hpp"
#include "player/stats/StatsList.hpp"

namespace Game {

// One tab of the upgrade screen: its stats in display order and the icon of
// its tab button.
class UpgradeGroup : public BaseListScriptable<StatsList> {
public:
    std::shared_ptr<engine::Sprite> m_Icon;

    static constexpr auto fields() { return BaseListScriptable<StatsList>::fields(); }
};

}  // namespace Game
