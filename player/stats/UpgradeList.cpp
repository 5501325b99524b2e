/*
 * Finds a stat's entry by a linear search and clears the clothes bonuses; without a details list
 * the search gives nullptr and the clearing does nothing.
 */
#include "player/stats/UpgradeList.hpp"

namespace Game {

StatsMas* UpgradeList::GetStatMas(StatsList stat) {
    // Reuses the const search; casting const away is valid because this object is not const here.
    return const_cast<StatsMas*>(static_cast<const UpgradeList*>(this)->GetStatMas(stat));
}

const StatsMas* UpgradeList::GetStatMas(StatsList stat) const {
    const std::vector<StatsMas>* list = Details();
    if (!list) return nullptr;
    for (const StatsMas& entry : *list)
        if (entry.stat == stat) return &entry;
    return nullptr;
}

void UpgradeList::ResetBonusValues() {
    if (std::vector<StatsMas>* list = Details())
        for (StatsMas& entry : *list) entry.bonusvalue = 0.0f;
}

}  // namespace Game
