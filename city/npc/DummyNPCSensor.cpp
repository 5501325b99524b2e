/*
 * Each trigger contact resets a one-second countdown that onUpdate runs down by frame time;
 * CanMove turns true once it is at or below zero.
 */
#include "city/npc/DummyNPCSensor.hpp"

#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DummyNPCSensor, "Game.DummyNPCSensor", engine::Behaviour) {}

void DummyNPCSensor::onUpdate() {
    if (counter > 0.0f) counter -= engine::Engine::current().time().delta();
}

void DummyNPCSensor::onTriggerBegin(engine::Collider& other) { onTriggerStay(other); }

void DummyNPCSensor::onTriggerStay(engine::Collider& other) {
    (void)other;
    counter = 1.0f;
}

}  // namespace Game
