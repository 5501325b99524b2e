#pragma once

namespace engine {

class Engine;

// A part of the engine that takes its turn in the frame beside the core
// (physics, animation, rendering, user interface, navigation). Each hook runs
// at the frame phase its name gives; see Engine::step for the order.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    // After the device is sampled: dispatch input (pointer events to widgets).
    virtual void onInput(Engine&) {}
    // Inside each physics step, after the behaviours' physics-step callbacks,
    // every module's physics-rate animation runs, then every module's
    // simulation (with its trigger and contact callbacks).
    virtual void onPhysicsAnimate(Engine&) {}
    virtual void onPhysicsSimulate(Engine&) {}
    // In the update phase, after routines and tweens (navigation agents).
    virtual void onLateSimulation(Engine&) {}
    // The per-frame animation pass, before the late update.
    virtual void onAnimate(Engine&) {}
    // The render model: cameras, particles, audio.
    virtual void onRender(Engine&) {}
    // End of the frame, after end-of-frame routines (screenshots).
    virtual void onEndOfFrame(Engine&) {}
};

}  // namespace engine
