/*
 * Runs an interior scene: it registers with LocationsManager on enabling, passes the exit trigger
 * on to it, and fills its spots with pooled visitors. The physics step drives SpawnVisitor through
 * a slow updater, one spot per call in spawnPoints order. The registration must come while
 * LocationsManager::Enter waits for the load, or Enter finds no entry point.
 */
#include "world/locations/StripClub.hpp"

#include "city/npc/BaseNPC.hpp"
#include "engine/math/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/PlayerDetector.hpp"
#include "world/locations/LocationsManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::StripClub, "Game.StripClub", engine::Behaviour) {
    t.method("OnPlayerExit", &Game::StripClub::OnPlayerExit);
}

void StripClub::remapReferences(const engine::CloneMap& map) {
    for (auto& prefab : visitorPrefabs) prefab = map.map(prefab);
    for (auto& point : spawnPoints) point = map.map(point);
    enterPoint = map.map(enterPoint);
    triggerPoint = map.map(triggerPoint);
    for (auto& npc : spawnedNpcs) npc = map.map(npc);
}

// Built anew on waking, so the callback captures this instance even when the object was copied
// from another.
void StripClub::onWake() { slowUpdateProc.emplace([this] { SpawnVisitor(); }, SpawnInterval); }

void StripClub::onEnable() {
    if (LocationsManager* manager = LocationsManager::Instance()) manager->LocationWasLoad(*this);
    if (auto* exit = triggerPoint.get()) {
        // Enabling can happen more than once, so the handler is removed first; otherwise one
        // trigger could call it twice.
        exit->onCharacterEnter.remove(*this, &StripClub::OnPlayerExit);
        exit->onCharacterEnter.add(*this, &StripClub::OnPlayerExit);
    }
}

void StripClub::OnPlayerExit() {
    if (LocationsManager* manager = LocationsManager::Instance()) manager->PlayerTryExitLocation();
}

void StripClub::onPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void StripClub::SpawnVisitor() {
    // With a maximum of 4 and 3 spawn points, the counter values 0, 1 and 2 each use a spot and
    // later calls return here.
    if (currentStaticVisitors >= MaxStaticVisitors || currentStaticVisitors >= static_cast<int>(spawnPoints.size()))
        return;
    GlobalComponent::PoolManager* pools = GlobalComponent::PoolManager::InstanceOrNull();
    const engine::Transform* point = spawnPoints[static_cast<std::size_t>(currentStaticVisitors)].get();
    // The spot counts as used before the checks below, so a missing pool, point or template skips
    // it instead of holding up the spots after it.
    ++currentStaticVisitors;
    if (!pools || !point || visitorPrefabs.empty()) return;
    const int pick = engine::Random::global().range(0, static_cast<int>(visitorPrefabs.size()));
    const engine::GameObject* prefab = visitorPrefabs[static_cast<std::size_t>(pick)].get();
    if (!prefab) return;
    engine::GameObject& visitor = pools->GetFromPool(*prefab, point->position(), point->rotation());
    visitor.transform().setRotation(point->rotation());
    if (BaseNPC* npc = visitor.get<BaseNPC>()) spawnedNpcs.push_back(engine::Ref<BaseNPC>(npc));
}

void StripClub::onDestroy() {
    if (GlobalComponent::PoolManager* pools = GlobalComponent::PoolManager::InstanceOrNull())
        for (const auto& npc : spawnedNpcs) pools->ReturnToPool(npc);
    spawnedNpcs.clear();
}

}  // namespace Game
