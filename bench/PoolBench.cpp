// Taking 50 objects from a warmed pool and giving them back. After warm-up a
// take and a give-back reuse the objects and the bookkeeping memory, so the
// measured cycles must allocate nothing.
#include <array>
#include <cstdint>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchEngine.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/pools/IInitable.hpp"
#include "foundation/pools/PoolManager.hpp"

namespace {

using engine::GameObject;
using Game::GlobalComponent::PoolManager;

// A pooled projectile: resets on take, counts its uses.
class BenchProjectile final : public engine::Behaviour, public Game::GlobalComponent::IInitable {
public:
    void onPhysicsStep() override { travelled += 1.0f; }
    void Init() override {
        travelled = 0.0f;
        ++uses;
    }
    void DeInit() override { ++returns; }
    void OnBeforeReturn(GameObject&) { ++callbacks; }
    float travelled = 0.0f;
    std::int64_t uses = 0;
    std::int64_t returns = 0;
    std::int64_t callbacks = 0;
};

// Runs during static initialisation, before any benchmark starts; runPoolBench checks the stored
// result first. The child gives each pooled object a small hierarchy instead of a lone root.
const bool g_registered = engine::Templates::add("BenchProjectile", [](GameObject& root) {
    root.addComponent<BenchProjectile>();
    root.createChild("Trail");
});

// Must stay at or above kTaken: with 64 pooled and 50 out at once, 14 remain, so a cycle has no
// need to grow the pool.
constexpr int kPoolSize = 64;
constexpr int kTaken = 50;

struct PoolBenchHost {
    bench::BenchEngine host;
    PoolManager* manager = nullptr;
    GameObject* prefab = nullptr;
    std::array<engine::Ref<GameObject>, kTaken> taken{};

    PoolBenchHost() {
        manager = &host.scene->createObject("Pools").addComponent<PoolManager>();
        prefab = host.world().templateObject("BenchProjectile");
        // A template that could not be built leaves prefab null and the pool unfilled. cycle()
        // dereferences prefab, so the caller has to check it first.
        if (prefab) manager->InitPoolingPrefab(*prefab, kPoolSize);
    }

    // One cycle; with `callbacks` each object also gets a before-return callback.
    bool cycle(bool callbacks) {
        // All 50 are held at once before the first goes back, so a cycle cannot pass by reusing
        // one object 50 times.
        for (int i = 0; i < kTaken; ++i) {
            GameObject& o = manager->GetFromPool(*prefab, engine::Vec3{float(i), 0.0f, 0.0f}, engine::Quat::identity());
            taken[i] = engine::Ref<GameObject>(&o);
            if (callbacks) {
                auto* p = o.get<BenchProjectile>();
                // Registered anew on every take, so the cost of adding the callback falls inside
                // the measured cycle.
                manager->AddBeforeReturnEvent(taken[i], {*p, &BenchProjectile::OnBeforeReturn});
            }
        }
        bool ok = true;
        // Walks from 49 down to 0, the reverse of the taking order. ReturnToPool stands left of &&
        // so that one failure does not short-circuit the remaining returns.
        for (int i = kTaken; i-- > 0;) ok = manager->ReturnToPool(taken[i]) && ok;
        return ok;
    }
};

void runPoolBench(benchmark::State& state, bool callbacks) {
    if (!g_registered) {
        state.SkipWithError("the template is not registered");
        return;
    }
    PoolBenchHost bench;
    if (!bench.prefab) {
        state.SkipWithError("the template was not built");
        return;
    }
    // Warm up with the same callbacks flag as the measured loop, so the callback path is exercised
    // before counting starts.
    for (int i = 0; i < 3; ++i) {
        bench.cycle(callbacks);
        bench.host.frames(1);
    }

    bench::AllocationMeter meter;
    bool ok = true;
    std::int64_t cycles = 0;
    for (auto _ : state) {
        meter.start();
        // The cycle comes before ok, so it still runs after an earlier failure.
        ok = bench.cycle(callbacks) && ok;
        meter.stop();
        ++cycles;
    }
    if (!ok || bench.manager->ItemInUseCount != 0 || bench.manager->TotalItemsCount != kPoolSize) {
        state.SkipWithError("an object was not given back, or the pool grew");
        return;
    }
    meter.report(state, "allocs_per_cycle");
    // An item is one object taken and given back: 1,000 cycles count as 50,000 items.
    state.SetItemsProcessed(cycles * kTaken);
    // Tests the total, not the average, so a single allocation in any measured cycle fails the
    // run.
    if (meter.total().allocations != 0) state.SkipWithError("a warmed take and give-back allocated");
}

void BM_PoolTakeAndGiveBack50(benchmark::State& state) { runPoolBench(state, false); }
void BM_PoolTakeAndGiveBack50WithCallbacks(benchmark::State& state) { runPoolBench(state, true); }

}  // namespace

BENCHMARK(BM_PoolTakeAndGiveBack50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PoolTakeAndGiveBack50WithCallbacks)->Unit(benchmark::kMicrosecond);
