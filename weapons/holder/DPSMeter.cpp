/*
 * Sums incoming damage in OnHit and reports it from the physics step. The first hit starts the
 * clock, which then keeps running, so later windows follow one another even without hits.
 */
#include "weapons/holder/DPSMeter.hpp"

#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DPSMeter, "Game.DPSMeter", Game::HitEntity) {}

void DPSMeter::OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos, engine::Vec3 hitVector,
                     float defenceReduction) {
    (void)damageType, (void)owner, (void)hitPos, (void)hitVector, (void)defenceReduction;
    curDmg += damage;
    TimerStarted = true;
}

void DPSMeter::onPhysicsStep() {
    if (!TimerStarted) return;
    if (timer < time) {
        timer += engine::Engine::current().time().fixedStep();
        return;
    }
    std::ostringstream line;
    // With 500 damage and a time of 10, this logs a total of 500 and a DPS of 50.
    line << "Total damage: " << curDmg << " DPS: " << curDmg / time;
    engine::log::info(line.str(), this);
    curDmg = 0.0f;
    timer = 0.0f;
}

}  // namespace Game
