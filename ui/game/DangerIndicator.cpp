/*
 * Keeps one registered indicator, through which other code can switch the overlay object on and
 * off.
 */
#include "ui/game/DangerIndicator.hpp"

#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DangerIndicator, "Game.DangerIndicator", engine::Behaviour) {}

engine::Ref<DangerIndicator> DangerIndicator::instance;

void DangerIndicator::remapReferences(const engine::CloneMap& map) { Overlay = map.map(Overlay); }

DangerIndicator* DangerIndicator::Instance() { return instance.get(); }

void DangerIndicator::onWake() { instance = engine::Ref<DangerIndicator>(this); }

void DangerIndicator::onDestroy() {
    // An indicator that woke later has already replaced this one and must stay registered.
    if (instance.get() == this) instance = engine::Ref<DangerIndicator>();
}

void DangerIndicator::Activate() {
    // Testing activeSelf first makes repeated calls cheap no-ops, so callers need not track the
    // state themselves.
    if (engine::GameObject* overlay = Overlay.get(); overlay && !overlay->activeSelf()) overlay->setActive(true);
}

void DangerIndicator::Deactivate() {
    if (engine::GameObject* overlay = Overlay.get(); overlay && overlay->activeSelf()) overlay->setActive(false);
}

bool DangerIndicator::IsActive() const {
    const engine::GameObject* overlay = Overlay.get();
    return overlay && overlay->activeSelf();
}

}  // namespace Game
