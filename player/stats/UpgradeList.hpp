#pragma once
#include "foundation/common/BaseListScriptable.hpp"
#include "player/stats/StatsMas.hpp"

namespace Game {

// The settings asset of per-level stat values (resources "UpgradeList").
class UpgradeList : public BaseListScriptable<StatsMas> {
public:
    // The first entry of the stat; nullptr when the list has none.
    StatsMas* GetStatMas(StatsList stat);
    const StatsMas* GetStatMas(StatsList stat) const;
    // Sets every entry's clothes bonus to 0 (before the equipped items add theirs).
    void ResetBonusValues();

    static constexpr auto fields() { return BaseListScriptable<StatsMas>::fields(); }
};

}  // namespace Game
