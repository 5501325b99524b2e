/*
 * Owns the list of camera effects and steps those that play. Create reuses or adds a component on
 * the manager's object and registers it, while effects placed in the scene register themselves on
 * start. PostUpdate then visits the list in order. The list holds references, so entries are
 * tested before use, and leaving the list does not destroy the component.
 */
#include "camera/effects/EffectManager.hpp"

#include <algorithm>

#include "camera/effects/CameraEffect.hpp"
#include "camera/effects/Earthquake.hpp"
#include "camera/effects/ExplosionCFX.hpp"
#include "camera/effects/FireKick.hpp"
#include "camera/effects/No.hpp"
#include "camera/effects/SprintShake.hpp"
#include "camera/effects/Stomp.hpp"
#include "camera/effects/Yes.hpp"

ENGINE_REGISTER_TYPE(Game::EffectManager, "Game.EffectManager", engine::Behaviour) {}

namespace Game {

engine::Ref<EffectManager> EffectManager::instance;

EffectManager* EffectManager::Instance() { return instance.get(); }

void EffectManager::onWake() {
    instance = engine::Ref<EffectManager>(this);
    // The list starts empty at each wake, so an effect registered before this has to register
    // again.
    effects.clear();
    effects.reserve(8);
}

void EffectManager::onDestroy() {
    // Only the current instance clears the reference; a manager replaced by a later one must not
    // unset its successor.
    if (instance.get() == this) instance = nullptr;
}

CameraEffect* EffectManager::Create(Type type) {
    switch (type) {
        case Type::Explosion: return Create<ExplosionCFX>();
        case Type::Stomp: return Create<Stomp>();
        case Type::Earthquake: return Create<Earthquake>();
        case Type::Yes: return Create<Yes>();
        case Type::No: return Create<No>();
        case Type::FireKick: return Create<FireKick>();
        case Type::SprintShake: return Create<SprintShake>();
    }
    return nullptr;
}

bool EffectManager::IsRegistered(const CameraEffect& effect) const {
    return std::any_of(effects.begin(), effects.end(),
                       [&](const engine::Ref<CameraEffect>& listed) { return listed.get() == &effect; });
}

void EffectManager::Register(CameraEffect* effect) {
    // Listing an effect twice would step it twice per frame, running its clock at double speed.
    if (effect && !IsRegistered(*effect)) effects.emplace_back(effect);
}

void EffectManager::Delete(CameraEffect* effect) {
    if (!effect) return;
    effects.erase(std::remove_if(effects.begin(), effects.end(),
                                 [&](const engine::Ref<CameraEffect>& listed) { return listed.get() == effect; }),
                  effects.end());
}

void EffectManager::StopAll() {
    for (const engine::Ref<CameraEffect>& listed : effects)
        if (CameraEffect* effect = listed.get()) effect->Halt();
}

void EffectManager::PostUpdate() {
    // Indexing with a fresh size check stays valid if an update registers another effect and the
    // vector reallocates, which would invalidate iterators.
    for (std::size_t i = 0; i < effects.size(); ++i)
        if (CameraEffect* effect = effects[i].get(); effect && effect->Playing()) effect->PostUpdate();
}

}  // namespace Game
