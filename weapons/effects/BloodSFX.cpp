/*
 * Shows a blood splash at a given spot. Emit either borrows a random template's copy from the pool
 * or, with an empty template list, plays the systems gathered in onWake.
 */
#include "weapons/effects/BloodSFX.hpp"

#include "engine/math/Random.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::BloodSFX, "Game.BloodSFX", engine::Behaviour) {}

void BloodSFX::onWake() {
    instance.set(*this);
    // Drops entries copied from another instance before gathering this object's own.
    emmiters.clear();
    for (engine::ParticleSystem* p : gameObject().getAllInChildren<engine::ParticleSystem>(true))
        emmiters.emplace_back(p);
}

void BloodSFX::Emit(engine::Vec3 pos) {
    transform().setPosition(pos);
    if (!BloodSFXPrefabs.empty()) {
        // The pick is used as an index, so the size must be an exclusive bound: three templates
        // give 0, 1 or 2.
        const int pick = engine::Random::global().range(0, static_cast<int>(BloodSFXPrefabs.size()));
        const engine::GameObject* templ = BloodSFXPrefabs[static_cast<std::size_t>(pick)].get();
        // An empty slot ends the call without a splash; the object's own systems do not step in.
        if (!templ) return;
        GlobalComponent::PoolManager& pools = GlobalComponent::PoolManager::Instance();
        engine::GameObject& splash = pools.GetFromPool(*templ, pos, engine::Quat::identity());
        // The return is scheduled right away, so the caller has nothing to track.
        pools.ReturnToPoolWithDelay(engine::Ref<engine::GameObject>(&splash), DestructPrefabTime);
        return;
    }
    for (const engine::Ref<engine::ParticleSystem>& p : emmiters)
        if (engine::ParticleSystem* system = p.get()) system->play();
}

void BloodSFX::remapReferences(const engine::CloneMap& map) {
    for (engine::Ref<engine::GameObject>& o : BloodSFXPrefabs) o = map.map(o);
    for (engine::Ref<engine::ParticleSystem>& p : emmiters) p = map.map(p);
}

}  // namespace Game
