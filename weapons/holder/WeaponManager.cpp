/*
 * Plays the muzzle flash and bullet trace for shots and keeps a timed flag that marks a flash as
 * showing. StartShootSFX sets the flag and its timeout, onUpdate counts the timeout down, and
 * StopShootSFX or ResetShootSFX can end the flash early. Callers reach the shared object through
 * Instance, which is filled on wake and can be empty.
 */
#include "weapons/holder/WeaponManager.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "player/body/GunSFX.hpp"
#include "ui/game/UIGame.hpp"
#include "weapons/holder/TraceSFX.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::WeaponManager, "Game.WeaponManager", engine::Behaviour) {}

engine::Ref<WeaponManager> WeaponManager::instance;

WeaponManager* WeaponManager::Instance() { return instance.get(); }

void WeaponManager::onWake() { instance = engine::Ref<WeaponManager>(this); }

GunSFX* WeaponManager::GetShotSFX(ShotSFXType type) const {
    switch (type) {
        case ShotSFXType::AlternativeLaser: return AlternativeLaserShotSfx.get();
        case ShotSFXType::Laser: return LaserShotSfx.get();
        default: return GunShotSfx.get();
    }
}

void WeaponManager::StartShootSFX(const engine::Transform& parent, ShotSFXType type) {
    // A shot during an open window restarts the full duration instead of adding to it. The window
    // opens even when the type has no emitter.
    flashTimeout = FlashDuration;
    isFlashing = true;
    if (GunSFX* sfx = GetShotSFX(type)) sfx->Emit(parent.position(), parent.forward());
}

void WeaponManager::StartTraceSfx(const engine::Transform& parent, engine::GameObject* traceSfx,
                                  engine::Vec3 shootDirection, float traceLength) {
    (void)traceSfx, (void)traceLength;
    if (TraceSFX* trace = TraceSFX::Instance()) trace->Emit(parent.position(), shootDirection);
}

void WeaponManager::ResetShootSFX() {
    StopShootSFX();
    // Emitters that hang on another object would go away with it, so this has to run while that
    // object still exists.
    for (GunSFX* sfx : {GunShotSfx.get(), LaserShotSfx.get(), AlternativeLaserShotSfx.get()})
        if (sfx) sfx->transform().setParent(&transform());
}

void WeaponManager::CloseWeaponPanel() {
    if (engine::GameObject* panel = chooseWeaponPanel.get()) panel->setActive(false);
    if (UIGame* screen = UIGame::Instance()) screen->Resume();
}

void WeaponManager::onUpdate() {
    if (!DoFlash || !isFlashing) return;
    // With a duration of 0.1 and frames of 0.04 seconds the timeout goes 0.06, 0.02, -0.02, so the
    // third update closes the window.
    flashTimeout -= engine::Engine::current().time().delta();
    if (flashTimeout < 0.0f) isFlashing = false;
}

void WeaponManager::remapReferences(const engine::CloneMap& map) {
    GunShotSfx = map.map(GunShotSfx);
    LaserShotSfx = map.map(LaserShotSfx);
    AlternativeLaserShotSfx = map.map(AlternativeLaserShotSfx);
    chooseWeaponPanel = map.map(chooseWeaponPanel);
}

}  // namespace Game
