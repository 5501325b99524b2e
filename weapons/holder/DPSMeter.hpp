#pragma once
#include "player/damage/HitEntity.hpp"

namespace Game {

// A target for tuning weapons: it takes no damage, adds up the raw damage of
// its hits (before defence) and, every `time` seconds after the first hit,
// logs the total and the damage per second, then starts counting again.
class DPSMeter : public HitEntity {
    ENGINE_TYPE(DPSMeter)

    // Seconds of one measurement.
    float time = 10.0f;
    float curDmg = 0.0f;
    float timer = 0.0f;
    bool TimerStarted = false;

    DPSMeter() = default;
    DPSMeter(const DPSMeter&) = default;

    void OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos, engine::Vec3 hitVector,
               float defenceReduction) override;
    void onPhysicsStep() override;
};

}  // namespace Game
