/*
 * Keeps the stop time that the physics step compares with game time, calling the virtual
 * StopEffect on expiry.
 */
#include "weapons/effects/BaseFX.hpp"

#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::BaseFX, "Game.BaseFX", engine::Behaviour) {}

float BaseFX::Now() { return engine::Engine::current().time().now(); }

void BaseFX::onPhysicsStep() {
    if (!effectIsActive) return;
    if (EffectDuration != 0.0f && timeToStop != 0.0f && Now() >= timeToStop) StopEffect();
}

void BaseFX::StartEffect() {
    effectIsActive = true;
    const float now = Now();
    // Gives a stacked start a base to add to. With duration 5, starts at 10 and 12 end at 20 when
    // stacked, at 17 otherwise.
    if (timeToStop == 0.0f) timeToStop = now;
    timeToStop = (StackableDuration ? timeToStop : now) + EffectDuration;
}

void BaseFX::StopEffect() {
    effectIsActive = false;
    timeToStop = 0.0f;
}

}  // namespace Game
