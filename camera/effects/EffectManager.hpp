#pragma once
#include <typeinfo>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game {

class CameraEffect;

// The scene's camera effects: one component of each kind on the manager's
// object, created on first request and replayed afterwards. The camera
// manager runs them after every frame, after the camera mode's update.
class EffectManager : public engine::Behaviour {
    ENGINE_TYPE(EffectManager)

    // The kinds of camera effect.
    enum class Type : int { Explosion = 0, Stomp = 1, Earthquake = 2, Yes = 3, No = 4, FireKick = 5, SprintShake = 6 };

    // The manager that woke last while it lives; nullptr when there is none.
    static EffectManager* Instance();

    // The effect of that kind (Explosion is ExplosionCFX); nullptr for other
    // values and when there is no manager.
    static CameraEffect* Create(Type type);
    // The manager's effect of class T; added, registered and initialised on
    // first request. nullptr (with a warning) when there is no manager.
    template <class T>
    static T* Create();
    // The manager's effect of exactly class T when it has been made; nullptr
    // otherwise (nothing is made).
    template <class T>
    static T* Find();

    // Adds the effect to the list (when given and not listed yet).
    void Register(CameraEffect* effect);
    // Removes it when listed.
    void Delete(CameraEffect* effect);
    bool IsRegistered(const CameraEffect& effect) const;
    // Every listed effect stops playing (without its OnStop and without undoing its offset).
    void StopAll();
    // Steps every playing effect, in list order.
    void PostUpdate();

    const std::vector<engine::Ref<CameraEffect>>& Effects() const { return effects; }

    void onWake() override;
    void onDestroy() override;

private:
    static engine::Ref<EffectManager> instance;
    std::vector<engine::Ref<CameraEffect>> effects;
};

template <class T>
T* EffectManager::Create() {
    EffectManager* manager = Instance();
    if (!manager) {
        engine::log::warning("EffectManager is not in the scene; no camera effect is played");
        return nullptr;
    }
    if (T* existing = Find<T>()) return existing;
    T& made = manager->gameObject().addComponent<T>();
    manager->Register(&made);
    made.Init();
    return &made;
}

template <class T>
T* EffectManager::Find() {
    EffectManager* manager = Instance();
    if (!manager) return nullptr;
    // Exactly T: an effect class derived from T is another kind. Read in
    // place, as this runs at every change of gait.
    for (const auto& component : manager->gameObject().components())
        if (component && typeid(*component) == typeid(T)) return static_cast<T*>(component.get());
    return nullptr;
}

}  // namespace Game
