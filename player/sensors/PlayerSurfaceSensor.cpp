/*
 * Extends the surface check with two consumers of its result: the player's drowning check in a
 * vehicle and the depth of the underwater effect. The base versions of wake, Init and remap run
 * first, and the player, manager and effect may each be absent.
 */
#include "player/sensors/PlayerSurfaceSensor.hpp"

#include "camera/framework/UnderwaterEffect.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

namespace Game {

void PlayerSurfaceSensor::remapReferences(const engine::CloneMap& map) {
    SurfaceSensor::remapReferences(map);
    player = map.map(player);
}

void PlayerSurfaceSensor::onWake() {
    SurfaceSensor::onWake();
    underwaterEffect = engine::Ref<UnderwaterEffect>(UnderwaterEffect::Instance());
}

void PlayerSurfaceSensor::Init() {
    SurfaceSensor::Init();
    if (PlayerDieManager* deaths = PlayerDieManager::Instance())
        deaths->PlayerResurrectEvent.assign(*this, &PlayerSurfaceSensor::OnResurrect);
}

void PlayerSurfaceSensor::onPhysicsStep() {
    // Must come first: the flags and waterHeight read below are those this check has just
    // refreshed.
    CheckSurface();
    if (Game::Player* body = player.get()) {
        const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        if (interactions && interactions->inVehicle) body->CheckDrowning();
    }
    if (UnderwaterEffect* effect = underwaterEffect.get())
        if (AboveWater() || InWater()) effect->depth = waterHeight;
}

void PlayerSurfaceSensor::OnResurrect(float time) { (void)time; }

}  // namespace Game
