#pragma once
#include <mutex>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"

namespace Game {

// Base of a component with one persistent instance, found or made on first
// use. T derives from Singleton<T> and is a registered type (ENGINE_TYPE), whose
// short name names its template and its object.
//
// Once any T has been destroyed, Instance gives nothing for the rest of the
// run: a T destroyed at quit must not be made again by a late caller. (A
// duplicate that destroys itself counts too.)
template <class T>
class Singleton : public engine::Behaviour {
public:
    // nullptr once a T was destroyed. Otherwise, under the lock: the known
    // instance; else the first enabled T on an active object of the loaded
    // scenes; else a copy of the template named after T, or a new empty object
    // with a new T, named "(singleton) " + that name.
    static T* Instance() {
        if (applicationIsQuitting) return nullptr;
        std::lock_guard lock(_lock);
        if (T* known = _instance.get()) return known;
        engine::World& world = engine::Engine::current().world();
        if (T* found = world.findFirst<T>()) {
            _instance = engine::Ref<T>(found);
            return found;
        }
        const std::string name = T::staticType().shortName;
        engine::GameObject* object = nullptr;
        T* made = nullptr;
        if (engine::Templates::find(name)) {
            if (engine::GameObject* prefab = world.templateObject(name)) {
                object = &world.instantiate(*prefab);
                made = object->get<T>();
            }
        }
        if (!made) {
            engine::Scene* scene = world.activeScene() ? world.activeScene() : &world.persistentScene();
            object = &scene->createObject(name);
            made = &object->addComponent<T>();
        }
        object->setName("(singleton) " + name);
        _instance = engine::Ref<T>(made);
        return made;
    }

    // Whether Instance gives one (which may make it).
    static bool InstanceExists() { return Instance() != nullptr; }

    void onWake() override {
        std::lock_guard lock(_lock);
        T* self = static_cast<T*>(this);
        if (_instance.alive() && _instance.get() != self) {
            gameObject().world().destroy(gameObject());
            return;
        }
        _instance = engine::Ref<T>(self);
        gameObject().world().markPersistent(gameObject());
    }

    void onDestroy() override {
        stopAllRoutines();
        applicationIsQuitting = true;
    }

protected:
    Singleton() = default;

private:
    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;
};

}  // namespace Game
