#pragma once
#include "engine/core/Ref.hpp"
#include "player/stats/CharacterStat.hpp"
#include "player/stats/StatsList.hpp"
#include "player/stats/UpgradeList.hpp"

namespace Game {

// The player's upgradable stats: each stat's value is its value at the stored
// upgrade level plus the equipped clothes' bonus. The player holds one (its
// field `stats`, set up in scene data) and runs Init during its set-up.
class StatsManager {
public:
    // The manager that ran Init first; cleared when that manager goes (with
    // its player), so the next player's Init takes over after a reload.
    static StatsManager* Instance() { return instance; }

    int TimeForFullStaminaRegeneration = 60;  // seconds from empty to full stamina
    CharacterStat stamina;
    engine::Ref<UpgradeList> upgradeValues;

    StatsManager();
    StatsManager(const StatsManager& other);
    StatsManager& operator=(const StatsManager& other);
    ~StatsManager();

    // Becomes Instance when there is none, reads the stored levels and refills stamina.
    void Init();
    // Every entry's SpentPoints := its stored level, kept inside its table.
    void UpdateSpentPoints();
    // Stamina's maximum := the Stamina stat (current refilled with
    // resetCurrent, else kept and capped); regeneration := stat / TimeForFullStaminaRegeneration per second.
    void UpdateStats(bool resetCurrent);
    // The stat's actual value; 0 for a stat the list has no entry for.
    float GetPlayerStat(StatsList stat) const;

    // The stored upgrade level of the stat (profile key: the stat's name), 0 when none.
    static int GetStat(StatsList stat);
    // Stores the level, then re-runs Init of Instance (levels re-read, stamina refilled).
    static void SaveStat(StatsList stat, int value);

private:
    static inline StatsManager* instance = nullptr;
};

}  // namespace Game
