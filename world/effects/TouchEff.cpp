/*
 * Switches its own object off when a collider whose object is tagged Player enters the trigger;
 * other colliders are ignored.
 */
#include "world/effects/TouchEff.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::TouchEff, "Game.TouchEff", engine::Behaviour) {}

void TouchEff::onTriggerBegin(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) gameObject().setActive(false);
}

}  // namespace Game
