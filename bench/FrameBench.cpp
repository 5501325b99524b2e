// A whole frame of a populated scene: 10,000 behaviours on 2,500 objects per
// unit of population, each frame callback kind represented, some behaviours
// overriding all of them and some only one. The argument is the population
// (1 or 2), so growth reads as a ratio. A steady-state frame must allocate
// nothing.
#include <cstdint>
#include <string>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchEngine.hpp"
#include "engine/scene/Behaviour.hpp"

namespace {

using engine::Behaviour;
using engine::GameObject;

// Calls of each frame callback, over every behaviour; checked after the run so
// that a frame which skipped its callbacks cannot pass for a fast one.
struct CallTally {
    std::uint64_t physicsSteps = 0;
    std::uint64_t updates = 0;
    std::uint64_t postUpdates = 0;
    std::uint64_t devGuis = 0;
};
CallTally g_tally;

// A little float work per call, so a callback costs what a small real one does.
inline void drift(float& value, float by) { value = value * 0.999f + by; }

class EveryCallback final : public Behaviour {
public:
    void onPhysicsStep() override {
        ++g_tally.physicsSteps;
        drift(velocity, 0.02f);
    }
    void onUpdate() override {
        ++g_tally.updates;
        drift(position, velocity);
    }
    void onPostUpdate() override {
        ++g_tally.postUpdates;
        drift(smoothed, position);
    }
    void onDevGui() override {
        ++g_tally.devGuis;
        drift(shown, smoothed);
    }
    float velocity = 0.0f, position = 0.0f, smoothed = 0.0f, shown = 0.0f;
};

class PhysicsStepOnly final : public Behaviour {
public:
    void onPhysicsStep() override {
        ++g_tally.physicsSteps;
        drift(value, 0.02f);
    }
    float value = 0.0f;
};

class UpdateOnly final : public Behaviour {
public:
    void onUpdate() override {
        ++g_tally.updates;
        drift(value, 1.0f);
    }
    float value = 0.0f;
};

class PostUpdateOnly final : public Behaviour {
public:
    void onPostUpdate() override {
        ++g_tally.postUpdates;
        drift(value, 0.5f);
    }
    float value = 0.0f;
};

class DevGuiOnly final : public Behaviour {
public:
    void onDevGui() override {
        ++g_tally.devGuis;
        drift(value, 0.25f);
    }
    float value = 0.0f;
};

constexpr int kObjectsPerUnit = 2'500;
constexpr int kBehavioursPerObject = 4;
constexpr int kChildrenPerRoot = 4;  // roots of 5 objects: one root, four children
constexpr int kKinds = 5;
constexpr int kWarmUpFrames = 5;

// Adds behaviour kind `kind` (0: every callback, 1 to 4: one callback each) and
// counts the callbacks it brings per frame.
void addKind(GameObject& object, int kind, CallTally& perFrame) {
    switch (kind) {
        case 0:
            object.addComponent<EveryCallback>();
            ++perFrame.physicsSteps;
            ++perFrame.updates;
            ++perFrame.postUpdates;
            ++perFrame.devGuis;
            break;
        case 1:
            object.addComponent<PhysicsStepOnly>();
            ++perFrame.physicsSteps;
            break;
        case 2:
            object.addComponent<UpdateOnly>();
            ++perFrame.updates;
            break;
        case 3:
            object.addComponent<PostUpdateOnly>();
            ++perFrame.postUpdates;
            break;
        default:
            object.addComponent<DevGuiOnly>();
            ++perFrame.devGuis;
            break;
    }
}

// Builds the population; returns the callbacks one frame should make.
CallTally populate(engine::Scene& scene, int objects) {
    CallTally perFrame;
    GameObject* root = nullptr;
    for (int i = 0; i < objects; ++i) {
        const std::string name = "Npc" + std::to_string(i);
        GameObject& object = i % (kChildrenPerRoot + 1) == 0 ? scene.createObject(name) : root->createChild(name);
        if (i % (kChildrenPerRoot + 1) == 0) root = &object;
        // Rotating the kinds over the four slots mixes the lists' order.
        for (int k = 0; k < kBehavioursPerObject; ++k) addKind(object, (i + k) % kKinds, perFrame);
    }
    return perFrame;
}

bool sameTally(const CallTally& a, const CallTally& b) {
    return a.physicsSteps == b.physicsSteps && a.updates == b.updates && a.postUpdates == b.postUpdates &&
           a.devGuis == b.devGuis;
}

// The measured frame, apart from the warm-up ones (see count_instructions.sh).
[[gnu::noinline]] void measuredFrame(bench::BenchEngine& host) { host.engine.step(bench::kFrameDelta); }

void BM_FrameOfPopulatedScene(benchmark::State& state) {
    const int objects = kObjectsPerUnit * static_cast<int>(state.range(0));
    bench::BenchEngine host;
    const CallTally perFrame = populate(*host.scene, objects);
    host.frames(kWarmUpFrames);

    g_tally = {};
    bench::AllocationMeter meter;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        meter.start();
        measuredFrame(host);
        meter.stop();
        ++frames;
    }

    const CallTally expected{perFrame.physicsSteps * frames, perFrame.updates * frames, perFrame.postUpdates * frames,
                             perFrame.devGuis * frames};
    if (!sameTally(g_tally, expected)) {
        state.SkipWithError("the frame did not call every callback exactly once");
        return;
    }
    meter.report(state, "allocs_per_frame");
    state.counters["behaviours"] = objects * kBehavioursPerObject;
    state.SetItemsProcessed(static_cast<std::int64_t>(frames) * objects * kBehavioursPerObject);
}

}  // namespace

BENCHMARK(BM_FrameOfPopulatedScene)->Arg(1)->Arg(2)->ArgName("population")->Unit(benchmark::kMicrosecond);
