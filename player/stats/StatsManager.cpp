/*
 * Copies the stored upgrade levels into the upgrade list, then derives the stamina maximum and its
 * regeneration from that list. Init keeps this order because the stat values depend on the levels
 * just read. SaveStat goes through the shared instance, so a newly bought level takes effect at
 * once.
 */
#include "player/stats/StatsManager.hpp"

#include <cstdint>
#include <string>

#include "engine/core/Log.hpp"
#include "foundation/profile/BaseProfile.hpp"

namespace Game {

StatsManager::StatsManager() {
    stamina.Name = "Stamina";
    stamina.Max = 100.0f;
}

// Copying leaves the shared instance alone; a copy can take that place only through its own Init.
StatsManager::StatsManager(const StatsManager& other)
    : TimeForFullStaminaRegeneration(other.TimeForFullStaminaRegeneration),
      stamina(other.stamina),
      upgradeValues(other.upgradeValues) {}

StatsManager& StatsManager::operator=(const StatsManager& other) {
    TimeForFullStaminaRegeneration = other.TimeForFullStaminaRegeneration;
    stamina = other.stamina;
    upgradeValues = other.upgradeValues;
    return *this;
}

StatsManager::~StatsManager() {
    // The check keeps a destroyed copy from clearing another manager's place.
    if (instance == this) instance = nullptr;
}

void StatsManager::Init() {
    if (!instance) instance = this;
    UpdateSpentPoints();
    UpdateStats(true);
}

void StatsManager::UpdateSpentPoints() {
    UpgradeList* list = upgradeValues.get();
    if (!list || !list->Details()) return;
    for (StatsMas& entry : *list->Details()) {
        const int stored = GetStat(entry.stat);
        // Highest valid level: six values give 5, so a stored 7 is used as 5. The profile itself
        // is not corrected here, and the warning returns at each Init.
        const int top = entry.values.empty() ? 0 : static_cast<int>(entry.values.size()) - 1;
        int level = stored;
        if (level < 0 || level > top) {
            level = level < 0 ? 0 : top;
            engine::log::warning("StatsManager: the stored level " + std::to_string(stored) + " of " +
                                 std::string(StatName(entry.stat)) + " is outside 0.." + std::to_string(top) + "; " +
                                 std::to_string(level) + " is used");
        }
        entry.SpentPoints = level;
    }
}

void StatsManager::UpdateStats(bool resetCurrent) {
    const float s = GetPlayerStat(StatsList::Stamina);
    stamina.Setup(resetCurrent ? s : stamina.Current, s);
    // A stat of 120 over the default 60 seconds gives 2 per second.
    stamina.RegenPerSecond = s / static_cast<float>(TimeForFullStaminaRegeneration);
    stamina.UpdateRegenModifier();
}

float StatsManager::GetPlayerStat(StatsList stat) const {
    const UpgradeList* list = upgradeValues.get();
    if (!list) return 0.0f;
    const StatsMas* entry = list->GetStatMas(stat);
    return entry ? entry->ActualValue() : 0.0f;
}

int StatsManager::GetStat(StatsList stat) { return BaseProfile::ResolveValue<std::int32_t>(StatName(stat), 0); }

void StatsManager::SaveStat(StatsList stat, int value) {
    BaseProfile::StoreValue(static_cast<std::int32_t>(value), StatName(stat));
    // With no instance the level is only stored, and the next Init picks it up.
    if (instance) instance->Init();
}

}  // namespace Game
