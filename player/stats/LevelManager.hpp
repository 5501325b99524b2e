#pragma once
#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace Game {

// Turns experience into player levels. Experience, level and upgrade points
// are counters of PlayerInfoManager; this owns the threshold curve, the
// carrying of surplus experience over several level-ups, and what a level-up
// does: one upgrade point, one level, the level game event and OnLevelUpAction.
// Every source of experience goes through AddExperience.
class LevelManager final : public engine::Behaviour {
public:
    int ExpForFirstLevel = 1000;           // the base of the curve
    float PercenOfExpForNextLevel = 0.1f;  // growth of the threshold per level

    // The manager of the current scene, set when it wakes; nullptr before.
    static LevelManager* Instance();

    // Experience needed at the current level to reach the next (never below 1).
    int ExpForNextLevel = 0;
    // Raised at every level-up (the level-up effect listens).
    engine::Event<> OnLevelUpAction;

    // lvl 0: exp; otherwise lvl times x := trunc(p * x + x) in 32-bit floats,
    // p = PercenOfExpForNextLevel (an infinite sum reads as the most negative int).
    int CalculateExpForLvl(int lvl, int exp) const;

    // Adds experience (with the VIP bonus when asked) and performs every
    // level-up it reaches; the surplus of each is added again without the bonus.
    void AddExperience(int exp, bool useVIPmult);

    // One level-up: an upgrade point, a level (capped at 50 by the counter),
    // the level game event with the new level, then OnLevelUpAction.
    void LevelUp();

    void onWake() override;

private:
    // The threshold of a level, at least 1 so that a grant always ends.
    int ThresholdFor(int level) const;

    static inline SceneInstance<LevelManager> instance{"LevelManager"};
};

}  // namespace Game
