#pragma once
#include "player/damage/Faction.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

class HitEntity;

// Base of the achievements kept by the game event hub. Each game event the
// hub forwards arrives at the handler of the same name; in the base class
// every handler does nothing, and each kind of achievement overrides the
// ones it counts.
class Achievement : public engine::Behaviour {
public:
    virtual void NpcKilledEvent(engine::Vec3 position, Faction npcFaction, HitEntity* victim, HitEntity* killer) {
        (void)position;
        (void)npcFaction;
        (void)victim;
        (void)killer;
    }
    virtual void GetLevelEvent(int level) { (void)level; }

protected:
    Achievement() = default;
    Achievement(const Achievement&) = default;
};

}  // namespace Game
