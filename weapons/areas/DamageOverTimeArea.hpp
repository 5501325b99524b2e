#pragma once
#include <vector>

#include "player/damage/DamageType.hpp"
#include "weapons/areas/EffectGrowingArea.hpp"

namespace Game {

// A growing area that hurts every damageable entity inside it once each
// TicPeriod, credited to the area's initiator. The period runs whether or
// not the area is active; entities that die are dropped after the tick that
// killed them.
class DamageOverTimeArea : public EffectGrowingArea {
    ENGINE_TYPE(DamageOverTimeArea)

    bool DebugLog_DoTArea = false;
    float TicPeriod = 1.0f;
    float DamagePerTic = 100.0f;
    Game::DamageType DamageType = Game::DamageType::Instant;
    // The entities inside (not filtered by layer), in the order they came.
    std::vector<engine::Ref<HitEntity>> affectedHitEntities;
    // Never damaged.
    std::vector<engine::Ref<HitEntity>> ignoreHitEntities;
    float lastTicTime = 0.0f;

    DamageOverTimeArea() = default;
    DamageOverTimeArea(const DamageOverTimeArea&) = default;

    void onPhysicsStep() override;
    void Activate() override;
    using EffectGrowingArea::Activate;
    void Deactivate() override;
    // Nothing: the damage is the effect.
    void StartEffect() override {}
    void onTriggerBegin(engine::Collider& other) override;
    void onTriggerEnd(engine::Collider& other) override;

    void SetIgnorable(std::span<HitEntity* const> entities);
    using EffectArea::SetIgnorable;

    void remapReferences(const engine::CloneMap& map) override;

private:
    // The entity a collider stands for: its HitEntity, a body part's whole body.
    static HitEntity* EntityOf(const engine::Collider& c);
    void AddEntity(HitEntity* e);
    void Tick();
};

}  // namespace Game
