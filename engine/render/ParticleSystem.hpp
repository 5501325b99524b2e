#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

// Which scale of the object's transform applies to the particles.
enum class ParticleSystemScalingMode {
    Hierarchy,  // the whole hierarchy's scale, to both the particles and the emitter shape
    Local,      // only the object's own local scale, to both
    Shape,      // the hierarchy's scale to the emitter shape only; particles keep their size
};

enum class ParticleSystemStopBehavior {
    StopEmittingAndClear,  // stop now and remove every particle
    StopEmitting,          // stop emitting; the particles live out their lifetimes
};

// A burst: `count` particles at once when the cycle's time reaches `time`.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

// The particle system's settings that decide how many particles there are.
struct ParticleMainModule {
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;       // start a new cycle at the end of one
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    int maxParticles = 1000;  // emission beyond this is dropped
    bool playOnAwake = true;  // play when the component becomes enabled
    // Advance by real frame time, so the effect runs while the game is paused.
    bool useUnscaledTime = false;
    float simulationSpeed = 1.0f;
    ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
};

// A particle effect as a count model: particles are born by the emission rate
// and bursts while the system plays, live startLifetime seconds and die.
// Positions are not simulated; the count, the play state and the scale are.
//
// States: stopped, playing, paused. A playing system that stops emitting
// (stop with StopEmitting, or the end of a non-looping cycle) keeps playing
// until its last particle dies, then is stopped. Emission by rate is spread
// evenly over time: with rate r, the k-th particle of a play is born k / r
// seconds after it starts (a particle born inside a frame has aged the rest of
// that frame when the frame ends).
//
// The render pass advances every enabled system on an active object by the
// frame's scaled time (real time with useUnscaledTime). Disabling the
// component or deactivating its object stops it and removes its particles;
// enabling it plays it again when playOnAwake is set.
class ParticleSystem : public Behaviour {
    ENGINE_TYPE(ParticleSystem)
    ParticleSystem() = default;
    // A copy starts stopped and empty, with the same settings.
    ParticleSystem(const ParticleSystem& other);

    ParticleMainModule main;
    ParticleEmissionModule emission;

    // "withChildren" includes the systems of active descendant objects (self first, pre-order).
    // Starts a new cycle unless already playing and emitting; resumes a paused system.
    void play(bool withChildren = true);
    void stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Freezes time and particles; play() resumes.
    void pause(bool withChildren = true);
    // Removes every particle (the play state stays, except that a playing
    // system that no longer emits becomes stopped).
    void clear(bool withChildren = true);
    // Adds `count` particles at once (up to maxParticles), whatever the state
    // and the emission switch; a stopped system plays until they die, without emitting.
    void emit(int count);
    // Fast-forwards by `t` seconds (from a fresh start when `restart`) and
    // leaves the system paused; play() continues it. Called every frame with
    // the real frame time, it keeps an effect running while the game is paused.
    void simulate(float t, bool withChildren = true, bool restart = false);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    // Playing and emitting new particles.
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    // Has particles or will emit more (with children: any of them).
    bool isAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // The scale applied to particle sizes and to the emitter shape, by scalingMode.
    Vec3 particleScale() const;
    Vec3 shapeScale() const;

    // The render pass: advances by dt seconds of the system's clock.
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    enum class State : std::uint8_t { Stopped, Playing, Paused };
    struct Particle {
        float age = 0.0f;
        float lifetime = 0.0f;
    };

    // The systems a call acts on: self, or self and active descendants.
    std::vector<ParticleSystem*> targets(bool withChildren);
    void playSelf();
    void stopSelf(ParticleSystemStopBehavior behavior);
    void clearSelf();
    void simulateSelf(float t, bool restart);
    void restartCycle();
    // Adds a particle that has already lived `age` seconds; false when full.
    bool spawn(float age);
    void emitBursts(float from, float to, bool includeFrom);
    void settle();

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0.0f;             // into the current cycle
    float rateAccumulator_ = 0.0f;  // fraction of a particle owed by the rate
    bool cycleStarted_ = false;     // bursts at time 0 of this cycle are done
    std::vector<Particle> particles_;
};

}  // namespace engine
