// A frame with 1,000 routines looping for ever over every kind of wait. The
// routines' frames are allocated when they start; waiting and resuming must
// allocate nothing after that.
#include <cstdint>
#include <string>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchEngine.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/Behaviour.hpp"

namespace {

using engine::Behaviour;
using engine::Routine;

bool alwaysTrue() { return true; }

// Owns the routines of one object; `resumes` counts every wait that ended.
class Waiter final : public Behaviour {
public:
    // Goes round the waits for ever, starting at `first` so that the routines
    // of a frame are spread over the kinds.
    Routine cycle(int first) {
        for (int next = first;; ++next) {
            switch (next % kWaitKinds) {
                case 0: co_await engine::NextFrame{}; break;
                case 1: co_await engine::WaitSeconds{0.05f}; break;
                case 2: co_await engine::WaitRealSeconds{0.03f}; break;
                case 3: co_await engine::WaitPhysicsStep{}; break;
                case 4: co_await engine::WaitEndOfFrame{}; break;
                // A one-pointer capture: true every third frame it is checked.
                case 5: co_await engine::WaitUntil{[this] { return ++polls % 3 == 0; }}; break;
                // Capture-free.
                default: co_await engine::WaitUntil{[] { return alwaysTrue(); }}; break;
            }
            ++resumes;
        }
    }

    static constexpr int kWaitKinds = 7;
    std::uint64_t resumes = 0;
    std::uint64_t polls = 0;
};

constexpr int kObjects = 250;
constexpr int kRoutinesPerObject = 4;
constexpr int kRoutines = kObjects * kRoutinesPerObject;
constexpr int kWarmUpFrames = 10;

void BM_ThousandRoutinesMixedWaits(benchmark::State& state) {
    bench::BenchEngine host;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < kObjects; ++i) {
        Waiter& w = host.scene->createObject("Waiter" + std::to_string(i)).addComponent<Waiter>();
        for (int r = 0; r < kRoutinesPerObject; ++r) w.startRoutine(w.cycle(i * kRoutinesPerObject + r));
        waiters.push_back(&w);
    }
    host.frames(kWarmUpFrames);

    auto totalResumes = [&waiters] {
        std::uint64_t n = 0;
        for (const Waiter* w : waiters) n += w->resumes;
        return n;
    };
    const std::uint64_t resumesBefore = totalResumes();
    bench::AllocationMeter meter;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        meter.start();
        host.engine.step(bench::kFrameDelta);
        meter.stop();
        ++frames;
    }
    const std::uint64_t resumes = totalResumes() - resumesBefore;

    if (host.engine.routines().count() != static_cast<std::size_t>(kRoutines)) {
        state.SkipWithError("a routine ended; they all loop for ever");
        return;
    }
    // Every wait kind ends within three frames, so each routine resumes at
    // least once in any three frames.
    if (resumes < frames / 3 * kRoutines) {
        state.SkipWithError("the routines did not resume as often as their waits allow");
        return;
    }
    meter.report(state, "allocs_per_frame");
    state.counters["resumes_per_frame"] =
        benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(static_cast<std::int64_t>(frames) * kRoutines);
}

}  // namespace

BENCHMARK(BM_ThousandRoutinesMixedWaits)->Unit(benchmark::kMicrosecond);
