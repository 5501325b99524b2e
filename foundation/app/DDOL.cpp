/*
 * Keeps one root object across scene loads and turns the engine's update, pause and quit callbacks
 * into events. The root comes from a component waking in a scene or from the first Instance()
 * call; both paths fill the same static reference, and the first to do so wins.
 */
#include "foundation/app/DDOL.hpp"

#include "engine/core/Error.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"

ENGINE_REGISTER_TYPE(KX_Library::Common::DDOL, "KX_Library.Common.DDOL", engine::Behaviour) {
    t.method("Preload", &KX_Library::Common::DDOL::Preload);
}

namespace KX_Library::Common {

engine::Ref<DDOL> DDOL::_instance;

DDOL& DDOL::Instance() {
    Setup();
    return *_instance;
}

void DDOL::Setup() {
    if (_instance) return;
    engine::Engine* engine = engine::Engine::currentOrNull();
    if (!engine) throw engine::Error("DDOL needs a running engine");
    engine::World& world = engine->world();
    engine::Scene* scene = world.activeScene();
    engine::GameObject& root = (scene ? *scene : world.persistentScene()).createObject("DDOL");
    DDOL& component = root.addComponent<DDOL>();
    // If adding the component already woke it, onWake has stored this same reference and the
    // assignment changes nothing.
    _instance = engine::Ref<DDOL>(&component);
    world.markPersistent(root);
}

void DDOL::onWake() {
    if (_instance) return;
    _instance = engine::Ref<DDOL>(this);
    gameObject().world().markPersistent(gameObject());
}

void DDOL::onUpdate() { OnUpdateE.raise(); }

// The state changes before the matching event is raised, so a handler that calls State() sees the
// new value. An un-pause in OpenApp leaves the state alone; once a pause has been seen, OpenApp
// never returns.
void DDOL::onAppPause(bool paused) {
    if (paused) {
        state = AppState::PauseApp;
        OnAppPause.raise();
    } else if (state == AppState::OpenApp) {
        OnBackToTheGame.raise();
    } else {
        state = AppState::ResumeApp;
        OnAppResume.raise();
    }
    OnApplicationPauseE.raise(paused);
}

void DDOL::onAppQuit() { OnApplicationQuitE.raise(); }

}  // namespace KX_Library::Common
