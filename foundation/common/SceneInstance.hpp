#pragma once
#include <string>
#include <utility>

#include "engine/core/Error.hpp"
#include "engine/core/Ref.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/World.hpp"

namespace Game {

// The one live instance of a scene manager T, for its static Instance(),
// named by the class's name for its error. The class sets it when it wakes, by its own rule
// (the newest wins, or the first). It reads empty once that instance is
// destroyed, and in a new engine.
template <class T>
class SceneInstance {
public:
    explicit SceneInstance(std::string className) : className_(std::move(className)) {}

    // The live instance; nullptr when there is none (not an error).
    T* get() const { return instance_.get(); }
    bool alive() const { return instance_.alive(); }

    // The live instance; throws engine::Error("<T> is not initialized") when
    // there is none.
    T& require() const {
        if (T* live = instance_.get()) return *live;
        throw engine::Error(className_ + " is not initialized");
    }

    // The live instance, or else the first enabled T on an active object of
    // the loaded scenes, which is kept; nullptr when there is none, or no
    // running engine (not an error).
    T* getOrFind() {
        if (T* live = instance_.get()) return live;
        engine::Engine* host = engine::Engine::currentOrNull();
        if (!host) return nullptr;
        T* found = host->world().template findFirst<T>();
        instance_ = engine::Ref<T>(found);
        return found;
    }

    // Makes `self` the live instance.
    void set(T& self) { instance_ = engine::Ref<T>(&self); }
    // Forgets the instance (a manager leaving before its object is gone).
    void clear() { instance_ = engine::Ref<T>(); }

private:
    std::string className_;
    engine::Ref<T> instance_;
};

}  // namespace Game
