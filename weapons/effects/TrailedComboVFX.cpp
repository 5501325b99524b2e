/*
 * Adds trails to the combo effect: showing and hiding run the inherited particle behaviour first,
 * then switch the object of each listed trail on or off.
 */
#include "weapons/effects/TrailedComboVFX.hpp"

#include "engine/render/TrailRenderer.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::TrailedComboVFX, "Game.TrailedComboVFX", Game::BaseComboVFX) {}

void TrailedComboVFX::ActivateFX() {
    BaseComboVFX::ActivateFX();
    SetTrailsActive(true);
}

void TrailedComboVFX::DeactivateFX() {
    BaseParticlesVFX::DeactivateFX();
    SetTrailsActive(false);
}

void TrailedComboVFX::SetTrailsActive(bool active) {
    // A trail whose reference is empty is passed over, and the rest still switch.
    for (const engine::Ref<engine::TrailRenderer>& t : Trails)
        if (engine::TrailRenderer* trail = t.get()) trail->gameObject().setActive(active);
}

void TrailedComboVFX::remapReferences(const engine::CloneMap& map) {
    BaseComboVFX::remapReferences(map);
    for (engine::Ref<engine::TrailRenderer>& t : Trails) t = map.map(t);
}

}  // namespace Game
