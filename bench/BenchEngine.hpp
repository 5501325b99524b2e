#pragma once
// A headless engine with one empty active scene, as the benchmarks use it:
// the manual clock (advanced by each step), a fixed calendar clock and a
// fixed random seed, so that every run does the same work.
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/WallClock.hpp"

namespace bench {

// One frame of the benchmarks: exactly one physics step at the default fixed step.
inline constexpr float kFrameDelta = 0.02f;

class BenchEngine {
public:
    BenchEngine() : engine(options(wallClock)) {
        scene = &engine.world().createScene("Bench", -1, {});
        engine.world().setActiveScene(scene);
    }

    engine::World& world() { return engine.world(); }
    void frames(int n) { engine.runFrames(n, kFrameDelta); }
    // One frame, as the measured work of a benchmark: count_instructions.sh
    // collects instructions only inside functions named "measured...".
    [[gnu::noinline]] void measuredFrame() { engine.step(kFrameDelta); }

    engine::FixedWallClock wallClock;
    engine::Engine engine;
    engine::Scene* scene = nullptr;

private:
    static engine::EngineOptions options(const engine::FixedWallClock& clock) {
        engine::EngineOptions o;
        o.seed = 12345;
        o.wallClock = &clock;
        return o;
    }
};

}  // namespace bench
