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
// engine's run: a T destroyed at quit must not be made again by a late caller.
// (A duplicate that destroys itself counts too.) The end belongs to the engine
// it happened in; a new engine starts with none.
template <class T>
class Singleton : public engine::Behaviour {
public:
    // nullptr once a T was destroyed. Otherwise, under the lock: the known
    // instance; else the first enabled T on an active object of the loaded
    // scenes; else a copy of the template named after T, or a new empty object
    // with a new T, named "(singleton) " + that name.
    static T* Instance() {
        if (quittingInThisEngine()) return nullptr;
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
        _quitIn = engine::Ref<engine::Scene>(&engine::Engine::current().world().persistentScene());
    }

protected:
    Singleton() = default;

private:
    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
    // The persistent scene of the engine in which a T was destroyed: it dies
    // with its engine, so the next engine reads as not quitting.
    static inline engine::Ref<engine::Scene> _quitIn;

    static bool quittingInThisEngine() {
        const engine::Scene* quitIn = _quitIn.get();
        return quitIn && quitIn == &engine::Engine::current().world().persistentScene();
    }
};

}  // namespace Game
