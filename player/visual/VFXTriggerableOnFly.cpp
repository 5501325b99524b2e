/*
 * Ties a group of particle systems to the super-flight of the default hero. Starting catches up
 * with a flight already under way and then subscribes; the driver and hero found at that moment
 * are remembered, because the manager's defaults may differ by the time of unsubscribing.
 */
#include "player/visual/VFXTriggerableOnFly.hpp"

#include "engine/core/Log.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"

ENGINE_REGISTER_TYPE(Game::VFXTriggerableOnFly, "Game.VFXTriggerableOnFly", Game::TriggerableVFX) {}

namespace Game {

void VFXTriggerableOnFly::onStart() {
    const PlayerManager* manager = PlayerManager::Instance();
    const Game::Player* player = manager ? manager->DefaulPlayer().get() : nullptr;
    // The start event of a flight already under way will not come again for this listener, so the
    // flying state is asked for directly.
    if (player && player->IsFlying()) StartVFX();
    SetTriggerEvent();
}

void VFXTriggerableOnFly::SetTriggerEvent() {
    const PlayerManager* manager = PlayerManager::Instance();
    if (!manager) {
        engine::log::warning("VFXTriggerableOnFly: no player manager to listen to", this);
        return;
    }
    driver = manager->DefaulAnimationController();
    hero = manager->DefaulPlayer();
    if (auto* d = driver.get()) {
        d->StartSuperFlyEvent.add(*this, &VFXTriggerableOnFly::StartVFX);
        d->StopSuperFlyEvent.add(*this, &VFXTriggerableOnFly::StopVFX);
    }
    if (Game::Player* p = hero.get()) {
        p->PlayerDisableEvent.add(*this, &VFXTriggerableOnFly::StopVFX);
        p->PlayerEnableEvent.add(*this, &VFXTriggerableOnFly::StopVFX);
    }
}

void VFXTriggerableOnFly::UnsetTriggerEvent() {
    if (auto* d = driver.get()) {
        d->StartSuperFlyEvent.remove(*this, &VFXTriggerableOnFly::StartVFX);
        d->StopSuperFlyEvent.remove(*this, &VFXTriggerableOnFly::StopVFX);
    }
    if (Game::Player* p = hero.get()) {
        p->PlayerDisableEvent.remove(*this, &VFXTriggerableOnFly::StopVFX);
        p->PlayerEnableEvent.remove(*this, &VFXTriggerableOnFly::StopVFX);
    }
    // Clearing both makes a repeated call do nothing.
    driver = nullptr;
    hero = nullptr;
}

}  // namespace Game
