/*
 * Runs a countdown on the frame delta that ends by deactivating the object; onEnable reloads the
 * full delay, so an interrupted count does not resume.
 */
#include "world/behaviours/TurnOffIn10sec.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

namespace Game {

void TurnOffIn10sec::onEnable() {
    timer = timeDelay;
    isTimerOn = true;
}

void TurnOffIn10sec::onUpdate() {
    if (!isTimerOn) return;
    timer -= engine::Engine::current().time().delta();
    if (timer > 0.0f) return;
    isTimerOn = false;
    timer = timeDelay;
    gameObject().setActive(false);
}

}  // namespace Game
