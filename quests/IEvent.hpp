#pragma once
#include "player/damage/Faction.hpp"
#include "engine/math/Vec3.hpp"

namespace Game {

class HitEntity;

// The game event interface: what happens to the player is reported here and
// reaches the current task of every active quest and every active achievement.
class IEvent {
public:
    virtual ~IEvent() = default;
    // A damageable entity died at `position`; `killer` is its last hit's
    // owner (nullptr for anonymous damage). Raised once per death.
    virtual void NpcKilledEvent(engine::Vec3 position, Faction npcFaction, HitEntity* victim, HitEntity* killer) = 0;
    // The player reached `level` (raised once per level-up).
    virtual void GetLevelEvent(int level) = 0;
};

}  // namespace Game
