/*
 * Counts a timer down in scaled frame time, then switches the owning object off; with a Delay of
 * zero that happens on the first update.
 */
#include "world/effects/DelayedDisableObject.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DelayedDisableObject, "Game.DelayedDisableObject", engine::Behaviour) {}

void DelayedDisableObject::onUpdate() {
    if (delayTimer > 0.0f) delayTimer -= engine::Engine::current().time().delta();
    if (delayTimer <= 0.0f) gameObject().setActive(false);
}

}  // namespace Game
