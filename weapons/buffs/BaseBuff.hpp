#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

class BaseFX;

// A timed effect that stacks: each start adds a stack (up to MaxStacks) and
// starts the timer again (or, with StackableDuration, extends it by
// EffectDuration); when the time is up, or on a stop, every stack goes at
// once. AddStackEffect and ClearStacksEffects are where a buff changes and
// restores what it works on.
class BaseBuff : public engine::Behaviour {
    ENGINE_TYPE(BaseBuff)

    bool DebugLog = false;
    int MaxStacks = 1;
    // Seconds a buff runs; 0 = until stopped.
    float EffectDuration = 5.0f;
    bool StackableDuration = false;
    // Optional visual effect, given the buff's duration and stacking.
    engine::Ref<BaseFX> VFX;
    bool effectIsActive = false;
    // Game time of the automatic stop; 0 = not running.
    float timeToStop = 0.0f;
    int currStacks = 0;

    BaseBuff() = default;
    BaseBuff(const BaseBuff&) = default;

    bool IsActive() const { return effectIsActive; }

    // Hands the duration and the stacking to the visual effect.
    void onStart() override;
    // Stops a running buff once its time is up.
    void onPhysicsStep() override;
    virtual void StartEffect();
    virtual void StopEffect();
    // One stack was added (currStacks already counts it).
    virtual void AddStackEffect() {}
    // Every stack was removed.
    virtual void ClearStacksEffects() {}

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
