#pragma once
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The timer behind the small visual effects of buffs and effect areas: it is
// started and stopped by its owner and stops by itself EffectDuration seconds
// after a start (never with a duration of 0). A repeated start restarts the
// countdown, or extends it with StackableDuration. ActivateFX and
// DeactivateFX show and hide the visuals; which starts and stops call them
// is up to each variant.
class BaseFX : public engine::Behaviour {
    ENGINE_TYPE(BaseFX)

    bool DebugLog = false;
    // Seconds a start lasts; 0 = until the owner stops it.
    float EffectDuration = 5.0f;
    // A start while running extends the running time instead of restarting it.
    bool StackableDuration = false;
    bool effectIsActive = false;
    // The game time of the automatic stop; 0 = not running.
    float timeToStop = 0.0f;

    BaseFX() = default;
    BaseFX(const BaseFX&) = default;

    bool IsActive() const { return effectIsActive; }

    // Stops a running effect whose time is up.
    void onPhysicsStep() override;
    // Active; timeToStop = (timeToStop with StackableDuration, else now) +
    // EffectDuration. Shows nothing by itself.
    virtual void StartEffect();
    // Inactive, timer cleared.
    virtual void StopEffect();
    virtual void ActivateFX() {}
    virtual void DeactivateFX() {}

protected:
    static float Now();
};

}  // namespace Game
