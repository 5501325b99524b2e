#include "player/body/PlayerDieManager.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace Game {

engine::Ref<PlayerDieManager> PlayerDieManager::instance;

PlayerDieManager* PlayerDieManager::Instance() {
    if (PlayerDieManager* live = instance.get()) return live;
    PlayerDieManager* found = engine::Engine::current().world().findFirst<PlayerDieManager>();
    instance = engine::Ref<PlayerDieManager>(found);
    return found;
}

void PlayerDieManager::onWake() { instance = engine::Ref<PlayerDieManager>(this); }

engine::GameObject* PlayerDieManager::GetSpecificRagdoll(DamageType lastDamageType) const {
    for (const RagdolChanger& changer : RagdolChangers)
        if (changer.LastHitDamageType == lastDamageType) return changer.ChangedRagdoll.get();
    return nullptr;
}

}  // namespace Game
