/*
 * Keeps a buff's stack count and stop time: StartEffect raises them, the physics step compares the
 * stop time with the clock, and StopEffect clears both. Subclasses join in through the two stack
 * hooks, and the visual effect is started and stopped alongside.
 */
#include "weapons/buffs/BaseBuff.hpp"

#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"
#include "weapons/effects/BaseFX.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::BaseBuff, "Game.BaseBuff", engine::Behaviour) {}

namespace {
float now() { return engine::Engine::current().time().now(); }
}  // namespace

void BaseBuff::onStart() {
    if (BaseFX* fx = VFX.get()) {
        fx->EffectDuration = EffectDuration;
        fx->StackableDuration = StackableDuration;
    }
}

void BaseBuff::StartEffect() {
    // At MaxStacks the hook is skipped, but the timer below is still renewed.
    if (currStacks < MaxStacks) {
        ++currStacks;
        AddStackEffect();
    }
    effectIsActive = true;
    // A first start counts from now. With EffectDuration 5, a start at 10 s stops at 15 s; another
    // at 12 s moves that to 20 s when stackable, else to 17 s.
    if (timeToStop == 0.0f) timeToStop = now();
    timeToStop = (StackableDuration ? timeToStop : now()) + EffectDuration;
    if (BaseFX* fx = VFX.get()) fx->StartEffect();
}

void BaseBuff::StopEffect() {
    currStacks = 0;
    ClearStacksEffects();
    effectIsActive = false;
    timeToStop = 0.0f;
    if (BaseFX* fx = VFX.get()) fx->StopEffect();
}

void BaseBuff::onPhysicsStep() {
    if (effectIsActive && EffectDuration != 0.0f && timeToStop != 0.0f && now() >= timeToStop) StopEffect();
}

void BaseBuff::remapReferences(const engine::CloneMap& map) { VFX = map.map(VFX); }

}  // namespace Game
