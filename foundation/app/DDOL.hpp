#pragma once
#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/scene/Behaviour.hpp"

namespace KX_Library::Common {

// Where the application stands with pausing: not paused yet, paused, or back
// from a pause.
enum class AppState { OpenApp = 0, PauseApp = 1, ResumeApp = 2 };

// The persistent root: one object, "DDOL", that lives for the whole run and
// survives every scene load. The library hangs its long-lived objects under it
// (the scene loader's canvas), and it re-raises the application's callbacks as
// events anyone can subscribe to through Instance().
//
// The first DDOL to wake becomes the root (its object is kept across loads);
// a later one, say from a scene loaded after the root exists, is left alone:
// it is not kept and raises its own events while its scene lives.
class DDOL final : public engine::Behaviour {
    ENGINE_TYPE(DDOL)
    // After the specific pause event, with the engine's pause flag.
    engine::Event<bool> OnApplicationPauseE;
    // An un-pause before any pause was seen.
    engine::Event<> OnBackToTheGame;
    engine::Event<> OnAppPause;
    // An un-pause after a pause.
    engine::Event<> OnAppResume;
    engine::Event<> OnApplicationQuitE;
    // Once every frame, in the update.
    engine::Event<> OnUpdateE;

    // The root, created on first use (Setup); never null. Throws engine::Error
    // when no engine is running.
    static DDOL& Instance();
    // Creates the root when there is none: an object "DDOL" with this
    // component, kept across scene loads.
    static void Setup();
    // Nothing to do: asking for Instance() is what sets the root up.
    void Preload() {}

    AppState State() const { return state; }

    DDOL() = default;
    DDOL(const DDOL& other) : engine::Behaviour(other) {}

    void onWake() override;
    void onUpdate() override;
    void onAppPause(bool paused) override;
    void onAppQuit() override;

private:
    static engine::Ref<DDOL> _instance;
    AppState state = AppState::OpenApp;
};

}  // namespace KX_Library::Common
