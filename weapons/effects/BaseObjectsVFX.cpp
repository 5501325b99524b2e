/*
 * Ties the base timer to switching whole objects on and off. When time runs out, BaseFX calls the
 * virtual StopEffect, so expiry switches the objects off just as a stop by the owner does.
 */
#include "weapons/effects/BaseObjectsVFX.hpp"

#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::BaseObjectsVFX, "Game.BaseObjectsVFX", Game::BaseFX) {}

void BaseObjectsVFX::StartEffect() {
    ActivateFX();
    BaseFX::StartEffect();
}

void BaseObjectsVFX::StopEffect() {
    DeactivateFX();
    BaseFX::StopEffect();
}

void BaseObjectsVFX::ActivateFX() { SetObjectsActive(true); }

void BaseObjectsVFX::DeactivateFX() { SetObjectsActive(false); }

// Empty entries are skipped, so a list with gaps still switches the rest.
void BaseObjectsVFX::SetObjectsActive(bool active) {
    for (const engine::Ref<engine::GameObject>& o : SceneObjects)
        if (engine::GameObject* object = o.get()) object->setActive(active);
}

void BaseObjectsVFX::remapReferences(const engine::CloneMap& map) {
    BaseFX::remapReferences(map);
    for (engine::Ref<engine::GameObject>& o : SceneObjects) o = map.map(o);
}

}  // namespace Game
