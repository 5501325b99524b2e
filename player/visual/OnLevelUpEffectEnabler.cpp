/*
 * Subscribes to the level manager's level-up event on wake, shows an effect object when it fires,
 * and unsubscribes on destruction.
 */
#include "player/visual/OnLevelUpEffectEnabler.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "player/stats/LevelManager.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

ENGINE_REGISTER_TYPE(Game::Character::OnLevelUpEffectEnabler, "Game.Character.OnLevelUpEffectEnabler",
                     engine::Behaviour) {}

namespace Game::Character {

void OnLevelUpEffectEnabler::remapReferences(const engine::CloneMap& map) { Effect = map.map(Effect); }

void OnLevelUpEffectEnabler::onWake() {
    if (engine::GameObject* effect = Effect.get()) effect->setActive(false);
    // The manager is kept so that onDestroy() unsubscribes from the same one, even if Instance()
    // has changed since.
    levels = engine::Ref<LevelManager>(LevelManager::Instance());
    if (LevelManager* l = levels.get()) l->OnLevelUpAction.add(*this, &OnLevelUpEffectEnabler::Activate);
    else engine::log::warning("OnLevelUpEffectEnabler: no level manager to listen to", this);
}

void OnLevelUpEffectEnabler::onDestroy() {
    // Without this the event would still hold a handler for a destroyed object. Nothing is removed
    // when no manager was found or it is already gone.
    if (LevelManager* l = levels.get()) l->OnLevelUpAction.remove(*this, &OnLevelUpEffectEnabler::Activate);
}

void OnLevelUpEffectEnabler::Activate() {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // A level gained in a vehicle shows no effect, and it is not made up for after getting out.
    if (interactions && interactions->inVehicle) return;
    if (engine::GameObject* effect = Effect.get()) effect->setActive(true);
}

}  // namespace Game::Character
