#pragma once

namespace Game {

// The four quality levels the player can choose; each is bound to one of the
// engine's quality presets (QualityManager::LowQualityLevelIndex and on).
enum class QualityLvls : int {
    Low = 0,
    Mid = 1,
    High = 2,
    Ultra = 3,
};

}  // namespace Game
