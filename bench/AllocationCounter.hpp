#pragma once
// Counts the heap allocations of the whole benchmark program.
//
// AllocationCounter.cpp replaces every form of the global operator new and
// delete (plain, array, nothrow, aligned), so every allocation made through
// them, by any thread, is counted. Bullet allocates through its own hooks;
// the blocks it takes from the heap are counted apart (bulletBlocks). Other
// memory taken straight from malloc (C libraries) is not seen.
//
// To find what allocates inside a measured region, run the benchmark with
// BENCH_ALLOC_BACKTRACE=N in the environment: the first N allocations made
// while a meter is running print a stack trace to stderr. Under a debugger,
// break on bench::allocationWhileMeasuring instead.
#include <cstdint>

#include <benchmark/benchmark.h>

namespace bench {

struct AllocationTotals {
    std::uint64_t allocations = 0;   // calls of operator new that returned memory
    std::uint64_t bytes = 0;         // bytes asked for by those calls
    std::uint64_t bulletBlocks = 0;  // blocks the physics library took from the heap
};

// Totals since the program started.
AllocationTotals allocationTotals();
inline std::uint64_t allocationCount() { return allocationTotals().allocations; }

// Called for every allocation while a meter is running; a breakpoint target.
void allocationWhileMeasuring(std::size_t size);

// Sums the allocations made between start() and stop() over many runs of the
// measured code, and reports them per iteration.
//
//   AllocationMeter meter;
//   for (auto _ : state) { meter.start(); engine.step(0.02f); meter.stop(); }
//   meter.report(state, "allocs_per_frame");
class AllocationMeter {
public:
    void start();
    void stop();

    AllocationTotals total() const { return total_; }
    // Whether anything, ours or the physics library's, took heap memory.
    bool allocated() const { return total_.allocations != 0 || total_.bulletBlocks != 0; }

    // Sets `name` (allocations per iteration), `name`_bytes (bytes per
    // iteration) and bullet_`name` (the physics library's heap blocks per
    // iteration) as counters of the benchmark.
    void report(benchmark::State& state, const char* name) const;

private:
    AllocationTotals begin_;
    AllocationTotals total_;
};

}  // namespace bench
