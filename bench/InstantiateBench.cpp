// Instantiating a 20-object template, destroying the copy and running the
// frame that flushes it. This allocates by nature (objects, components, the
// clone map); the counters show how much, split between the two halves.
#include <cstdint>
#include <string>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchEngine.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Component.hpp"

namespace {

using engine::Behaviour;
using engine::GameObject;

class Spinner final : public Behaviour {
public:
    void onUpdate() override { angle += 1.0f; }
    float angle = 0.0f;
};

class GroundSensor final : public Behaviour {
public:
    void onPhysicsStep() override { grounded = !grounded; }
    bool grounded = false;
};

// Points at the template's root; a copy must point at its own root.
class RootFollower final : public Behaviour {
public:
    void onPostUpdate() override { seen += target.alive() ? 1 : 0; }
    void remapReferences(const engine::CloneMap& map) override { target = map.map(target); }
    engine::Ref<GameObject> target;
    int seen = 0;
};

constexpr int kTemplateObjects = 20;
constexpr int kBranching = 3;  // object k hangs under object (k - 1) / 3

void buildBench20(GameObject& root) {
    root.addComponent<Spinner>();
    GameObject* objects[kTemplateObjects] = {&root};
    for (int k = 1; k < kTemplateObjects; ++k) {
        GameObject& parent = *objects[(k - 1) / kBranching];
        GameObject& object = parent.createChild("Part" + std::to_string(k));
        objects[k] = &object;
        if (k <= kBranching) object.addComponent<GroundSensor>();
        if (k % 5 == 0) object.addComponent<RootFollower>().target = engine::Ref<GameObject>(&root);
    }
}

const bool g_registered = engine::Templates::add("Bench20", buildBench20);

int countObjects(GameObject& root) {
    int n = 0;
    root.forEachInTree([&n](GameObject&) { ++n; });
    return n;
}

// The copy has every object, and its followers point at the copy's root.
bool isFaithfulCopy(GameObject& copy) {
    if (countObjects(copy) != kTemplateObjects) return false;
    bool faithful = true;
    copy.forEachInTree([&](GameObject& o) {
        if (auto* f = o.get<RootFollower>()) faithful = faithful && f->target.get() == &copy;
    });
    return faithful;
}

void BM_InstantiateDestroy20ObjectTemplate(benchmark::State& state) {
    if (!g_registered) {
        state.SkipWithError("the template is not registered");
        return;
    }
    bench::BenchEngine host;
    engine::World& world = host.world();

    // Warm-up: the first use builds the template into the template store.
    for (int i = 0; i < 3; ++i) {
        GameObject* copy = world.instantiate("Bench20");
        if (!copy || !isFaithfulCopy(*copy)) {
            state.SkipWithError("the template copy is incomplete");
            return;
        }
        world.destroy(*copy);
        host.frames(1);
    }

    bench::AllocationMeter instantiateMeter, destroyMeter;
    bool allCopied = true;
    for (auto _ : state) {
        instantiateMeter.start();
        GameObject* copy = world.instantiate("Bench20");
        instantiateMeter.stop();
        destroyMeter.start();
        if (copy) world.destroy(*copy);
        host.engine.step(bench::kFrameDelta);
        destroyMeter.stop();
        allCopied = allCopied && copy;
    }

    if (!allCopied || host.scene->rootCount() != 0) {
        state.SkipWithError("a copy was not made or not destroyed");
        return;
    }
    instantiateMeter.report(state, "allocs_instantiate");
    destroyMeter.report(state, "allocs_destroy_frame");
    const auto total = instantiateMeter.total().allocations + destroyMeter.total().allocations;
    state.counters["allocs_per_cycle"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_InstantiateDestroy20ObjectTemplate)->Unit(benchmark::kMicrosecond);
