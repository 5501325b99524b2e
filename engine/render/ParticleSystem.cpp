/*
 * Runs the life of particles: a play state, a cycle clock, and emission by rate and by bursts. The
 * public controls collect this system and optionally those below it, then call the matching
 * per-system method on each. advance() does the work of a time step: it ages particles, spawns new
 * ones with the age they would have reached, and moves the clock. state_ and emitting_ are
 * separate, because a system that has stopped emitting keeps playing until its last particle dies;
 * settle() then makes it Stopped.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::ParticleSystem, "engine.ParticleSystem", engine::Behaviour) {}

namespace {
// A cycle shorter than this counts as this long, so a zero duration cannot
// make the cycle loop spin.
constexpr float kShortestCycle = 1e-3f;
// Cycles walked in one advance at most (a long simulate of a short cycle).
constexpr int kMostCyclesPerAdvance = 100000;
}  // namespace

// Copies the settings only; live particles and the playback position stay with the original.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other), main(other.main), emission(other.emission) {}

void ParticleSystem::onEnable() {
    if (RenderSystem* render = renderOrNull()) render->addParticleSystem(*this);
    if (main.playOnAwake) playSelf();
}

void ParticleSystem::onDisable() {
    if (RenderSystem* render = renderOrNull()) render->removeParticleSystem(*this);
    stopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
}

// This system comes first, then those found under each child object.
std::vector<ParticleSystem*> ParticleSystem::targets(bool withChildren) {
    std::vector<ParticleSystem*> out{this};
    if (!withChildren) return out;
    for (const auto& child : gameObject().children()) {
        std::vector<ParticleSystem*> below = child->getAllInChildren<ParticleSystem>(false);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

void ParticleSystem::play(bool withChildren) {
    for (ParticleSystem* s : targets(withChildren)) s->playSelf();
}

void ParticleSystem::stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* s : targets(withChildren)) s->stopSelf(behavior);
}

void ParticleSystem::pause(bool withChildren) {
    for (ParticleSystem* s : targets(withChildren))
        if (s->state_ == State::Playing) s->state_ = State::Paused;
}

void ParticleSystem::clear(bool withChildren) {
    for (ParticleSystem* s : targets(withChildren)) s->clearSelf();
}

void ParticleSystem::simulate(float t, bool withChildren, bool restart) {
    for (ParticleSystem* s : targets(withChildren)) s->simulateSelf(t, restart);
}

// Leaves particles_ alone, so a replay keeps particles still in flight; callers wanting an empty
// start clear them first.
void ParticleSystem::restartCycle() {
    time_ = 0.0f;
    rateAccumulator_ = 0.0f;
    cycleStarted_ = false;
    emitting_ = true;
    state_ = State::Playing;
}

// Resumes a paused system where it was and ignores one already emitting. A system that is only
// waiting for its last particles starts a new cycle.
void ParticleSystem::playSelf() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing && emitting_) return;
    restartCycle();
}

void ParticleSystem::stopSelf(ParticleSystemStopBehavior behavior) {
    emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        particles_.clear();
        state_ = State::Stopped;
        time_ = 0.0f;
        return;
    }
    // A paused system has to run again, or its remaining particles would never age out and it
    // would never reach Stopped.
    if (state_ == State::Paused) state_ = State::Playing;
    settle();
}

void ParticleSystem::clearSelf() {
    particles_.clear();
    settle();
}

void ParticleSystem::simulateSelf(float t, bool restart) {
    if (restart) {
        particles_.clear();
        restartCycle();
    } else if (state_ == State::Stopped) {
        restartCycle();
    } else if (state_ == State::Paused) {
        state_ = State::Playing;
    }
    advance(t);
    // Leaves the result frozen for inspection until play() resumes it. A system that ended during
    // the step stays Stopped.
    if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i)
        if (!spawn(0.0f)) break;
    // Particles age only while Playing. With emitting_ off, the system ages these without starting
    // a cycle, and settle() stops it after the last one.
    if (state_ == State::Stopped && !particles_.empty()) {
        state_ = State::Playing;
        emitting_ = false;
    }
}

bool ParticleSystem::spawn(float age) {
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return false;
    // The lifetime is fixed at birth; a later change of main.startLifetime affects new particles
    // only.
    particles_.push_back({age, main.startLifetime});
    return true;
}

bool ParticleSystem::isAlive(bool withChildren) const {
    const bool self = !particles_.empty() || (state_ != State::Stopped && emitting_);
    if (self || !withChildren) return self;
    for (const auto& child : gameObject().children())
        for (const ParticleSystem* s : child->getAllInChildren<ParticleSystem>(false))
            if (s->isAlive(false)) return true;
    return false;
}

void ParticleSystem::settle() {
    if (state_ == State::Playing && !emitting_ && particles_.empty()) {
        state_ = State::Stopped;
        time_ = 0.0f;
    }
}

Vec3 ParticleSystem::particleScale() const {
    switch (main.scalingMode) {
        case ParticleSystemScalingMode::Hierarchy: return transform().lossyScale();
        case ParticleSystemScalingMode::Local: return transform().localScale();
        // In Shape mode the scale applies to the emitter shape alone, so particles keep their size
        // while shapeScale() still returns the lossy scale.
        case ParticleSystemScalingMode::Shape: return Vec3::one();
    }
    return Vec3::one();
}

Vec3 ParticleSystem::shapeScale() const {
    return main.scalingMode == ParticleSystemScalingMode::Local ? transform().localScale() : transform().lossyScale();
}

void ParticleSystem::advance(float dt) {
    if (state_ != State::Playing) return;
    dt *= main.simulationSpeed;
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;

    // Existing particles age first; those at the end of their lifetime die.
    for (Particle& p : particles_) p.age += dt;
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());

    const float duration = std::max(main.duration, kShortestCycle);
    if (emitting_) {
        // The stretch of this frame that lies inside the emission (a non-looping
        // system stops at the end of its cycle).
        float window = dt;
        // With duration 5, time_ 4.9 and dt 0.3, only 0.1 of the step emits.
        if (!main.loop) window = std::max(0.0f, std::min(dt, duration - time_));

        if (emission.enabled && emission.rateOverTime > 0.0f && window > 0.0f) {
            const float rate = emission.rateOverTime;
            rateAccumulator_ += window * rate;
            const float whole = std::floor(rateAccumulator_);
            // The fraction carries over, so low rates still emit over several frames. Rate 10 with
            // a step of 0.25 gives 2.5: two particles now, 0.5 kept.
            rateAccumulator_ -= whole;
            // Limiting the float before the cast keeps a huge rate or step from overflowing the
            // int.
            const int n = static_cast<int>(std::min(whole, static_cast<float>(main.maxParticles)));
            // Oldest first: particle j (0 = newest) was born (fraction + j) / rate
            // before the window closed, and the window closed (dt - window) before now.
            for (int j = n - 1; j >= 0; --j) {
                // For that step of 0.25 the ages are (0.5 + 1) / 10 = 0.15 and 0.5 / 10 = 0.05, as
                // if born at 0.1 and 0.2.
                const float age = (rateAccumulator_ + static_cast<float>(j)) / rate + (dt - window);
                // A particle already past its lifetime is skipped and the loop goes on to younger
                // ones; a failed spawn means the system is full, so it ends.
                if (age < main.startLifetime && !spawn(age)) break;
            }
        }

        if (emission.enabled && !emission.bursts.empty()) {
            float cursor = time_;
            float consumed = 0.0f;  // frame time before `cursor`
            float remaining = window;
            for (int cycles = 0; cycles < kMostCyclesPerAdvance; ++cycles) {
                const float segmentEnd = std::min(cursor + remaining, duration);
                for (const ParticleBurst& b : emission.bursts) {
                    // Segments include their end, so one that continues a cycle must exclude its
                    // start, or a burst on the boundary would fire twice. Only a fresh cycle
                    // includes its start, which lets a burst at 0 fire.
                    const bool after = cycleStarted_ ? b.time > cursor : b.time >= cursor;
                    if (!after || b.time > segmentEnd) continue;
                    // With duration 1, time_ 0.9 and dt 0.3, the wrap comes after 0.1, so a burst
                    // at 0 in the new cycle gets age 0.3 - 0.1 = 0.2.
                    const float age = dt - (consumed + (b.time - cursor));
                    for (int i = 0; i < b.count; ++i)
                        if (age >= main.startLifetime || !spawn(std::max(age, 0.0f))) break;
                }
                cycleStarted_ = true;
                const float used = segmentEnd - cursor;
                remaining -= used;
                consumed += used;
                if (!main.loop || segmentEnd < duration) break;
                // The cycle ended: the next one (in this frame or the next) fires its bursts at 0 again.
                cursor = 0.0f;
                cycleStarted_ = false;
                if (remaining <= 0.0f) break;
            }
        } else {
            cycleStarted_ = true;
        }

        if (main.loop) {
            time_ = std::fmod(time_ + dt, duration);
        } else {
            time_ = std::min(time_ + dt, duration);
            // Only emission ends here; settle() keeps the system Playing while particles remain.
            if (time_ >= duration) emitting_ = false;
        }
    }
    settle();
}

}  // namespace engine
