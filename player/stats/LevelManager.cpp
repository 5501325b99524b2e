/*
 * Adds experience to a stored counter and, as long as the counter reaches the current threshold,
 * performs a level-up, recomputes the threshold and feeds the surplus back in. The counters live
 * in PlayerInfoManager; the threshold is kept here, worked out on wake and again in AddExperience
 * after each level-up. LevelUp itself does not refresh it.
 */
#include "player/stats/LevelManager.hpp"

#include <cstdint>
#include <string>

#include "economy/PlayerInfoManager.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Integers.hpp"
#include "foundation/app/GameManager.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "quests/GameEventManager.hpp"

namespace Game {
namespace {

// Experience, level and upgrade points change through the counters service,
// which clamps, stores at its thresholds and calls the counters' listeners.
PlayerInfoManager& counters() {
    PlayerInfoManager* live = PlayerInfoManager::Instance();
    if (!live) throw engine::Error("PlayerInfoManager is not initialized");
    return *live;
}

int counter(PlayerInfoType type) { return counters().GetInfoValue(type); }

void changeCounter(PlayerInfoType type, int amount, bool useVipMultipler) {
    counters().ChangeInfoValue(type, amount, useVipMultipler);
}

void setCounter(PlayerInfoType type, int value) { counters().SetInfoValue(type, value); }

}  // namespace

LevelManager* LevelManager::Instance() { return instance.get(); }

void LevelManager::onWake() {
    instance.set(*this);
    ExpForNextLevel = ThresholdFor(counter(PlayerInfoType::LvL));
}

int LevelManager::CalculateExpForLvl(int lvl, int exp) const {
    if (lvl == 0) return exp;
    int x = exp;
    // With the default growth of 0.1, 1000 becomes 1100 after one pass and 1210 after two; the
    // fraction is dropped on each pass.
    for (int i = 0; i < lvl; ++i) {
        const float product = PercenOfExpForNextLevel * static_cast<float>(x);
        const float sum = product + static_cast<float>(x);
        x = engine::toInt(sum);
    }
    return x;
}

int LevelManager::ThresholdFor(int level) const {
    const int threshold = CalculateExpForLvl(level, ExpForFirstLevel);
    return threshold < 1 ? 1 : threshold;
}

void LevelManager::AddExperience(int exp, bool useVIPmult) {
    for (;;) {
        changeCounter(PlayerInfoType::Experience, exp, useVIPmult);
        // Read back instead of computed, because the counter may have clamped the change or added
        // the bonus.
        const int experience = counter(PlayerInfoType::Experience);
        if (experience < ExpForNextLevel) return;
        LevelUp();
        // Needs the threshold just crossed, so it comes before the next line replaces it. From
        // level 0 with 2300 experience: 1300 is left against 1100, then 200 against 1210, which
        // ends the loop after two level-ups.
        const int surplus = experience - ExpForNextLevel;
        ExpForNextLevel = ThresholdFor(counter(PlayerInfoType::LvL));
        setCounter(PlayerInfoType::Experience, 0);
        exp = surplus;
        useVIPmult = false;  // the bonus applies once, to the amount granted
    }
}

void LevelManager::LevelUp() {
    setCounter(PlayerInfoType::UpgradePoints, engine::addClamped(counter(PlayerInfoType::UpgradePoints), 1));
    setCounter(PlayerInfoType::LvL, engine::addClamped(counter(PlayerInfoType::LvL), 1));
    // The level is read back after the increment, so listeners get the capped value.
    if (GameEventManager* hub = GameEventManager::Instance())
        if (hub->Event) hub->Event->GetLevelEvent(counter(PlayerInfoType::LvL));
    OnLevelUpAction.raise();
    if (Managers::GameManager::ShowDebugs)
        engine::log::info("new lvl: " + std::to_string(counter(PlayerInfoType::LvL)), this);
}

}  // namespace Game
