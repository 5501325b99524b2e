/*
 * Carries a pickup from the touch that takes it to its return to the pool. A trigger contact is
 * filtered by CanTake, then the virtual TakePickUp runs: a kind applies its own effect first and
 * ends with the base version, which records the taking and removes the object. Apart from that, a
 * slow check driven by the physics step removes pickups lying outside the active sectors, without
 * recording them as taken.
 */
#include "world/pickups/PickUp.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "foundation/sectors/SectorManager.hpp"
#include "player/damage/Faction.hpp"
#include "ui/log/InGameLogManager.hpp"
#include "vehicles/CharacterSensor.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "world/pickups/PickUpManager.hpp"

namespace Game {

// The slow check is not copied: its callback captures the this of the pickup that made it, so each
// pickup builds its own in onWake.
PickUp::PickUp(const PickUp& other)
    : engine::Behaviour(other), engine::ContactListener(other), RotateCenter(other.RotateCenter) {}

void PickUp::remapReferences(const engine::CloneMap& map) { RotateCenter = map.map(RotateCenter); }

void PickUp::onWake() {
    slowUpdateProc = std::make_unique<GlobalComponent::SlowUpdateProc>([this] { CheckSector(); }, SectorCheckInterval);
}

void PickUp::onUpdate() {
    if (engine::Transform* center = RotateCenter.get()) center->rotate(engine::Vec3::up(), 1.0f);
}

void PickUp::onPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

// Without a sector manager the pickup stays where it is.
void PickUp::CheckSector() {
    const GlobalComponent::SectorManager* sectors = GlobalComponent::SectorManager::InstanceOrNull();
    if (!sectors || sectors->IsInActiveSector(transform().position())) return;
    ReturnOrDestroy();
}

// The hero is known by a sensor on the touching object itself. A vehicle is looked up through the
// parents, as its colliders may sit on child objects, and it counts only with the Player faction.
bool PickUp::CanTake(const engine::Collider& other) {
    const engine::GameObject& object = other.gameObject();
    if (object.get<CharacterSensor>()) return true;
    const VehicleStatus* vehicle = object.getInParent<VehicleStatus>();
    return vehicle && vehicle->Faction == Faction::Player;
}

void PickUp::onTriggerBegin(engine::Collider& other) {
    // Once taken the object is back in its pool (inactive): a second touch in
    // the same step, by another collider of the hero or his car, takes nothing.
    if (!gameObject().activeInHierarchy() || !CanTake(other)) return;
    TakePickUp();
}

void PickUp::TakePickUp() {
    // Recorded before the return: a respawner's return callback asks the manager whether this
    // pickup was taken, and starts its delay only if so.
    PickUpManager::Instance().OnTakedPickup(*this);
    ReturnOrDestroy();
}

void PickUp::WriteLog(MessageType type, std::string_view text) {
    if (InGameLogManager::InstanceExist()) InGameLogManager::Instance().RegisterNewMessage(type, text);
}

void PickUp::ReturnOrDestroy() {
    GlobalComponent::PoolManager* pools = GlobalComponent::PoolManager::InstanceOrNull();
    // With no pool manager, or when the pool does not accept the object, it is destroyed instead.
    if (pools && pools->ReturnToPool(engine::Ref<engine::GameObject>(&gameObject()))) return;
    // Off at once, so nothing takes it again before the destroy runs.
    gameObject().setActive(false);
    gameObject().world().destroy(gameObject());
}

}  // namespace Game
