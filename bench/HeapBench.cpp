// The route search's priority queue: 100,000 entries pushed in a shuffled
// order, then all popped. Fresh: a new heap that grows from its first
// capacity (15) as it fills. Reused: the same heap, cleared between runs,
// which must allocate nothing once it has grown. Counters give the
// allocations per push or pop; the pops are checked to come out in order, so
// a heap that skipped its work cannot pass for a fast one.
#include <cstdint>
#include <utility>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "engine/math/Random.hpp"
#include "foundation/common/BinaryMinHeap.hpp"

namespace {

constexpr int kItems = 100'000;

// What the route search queues: a node and the cost of reaching it.
struct OpenNode {
    float cost = 0.0f;
    int node = -1;
    bool operator<(const OpenNode& other) const { return cost < other.cost; }
};

std::vector<OpenNode> shuffledNodes() {
    std::vector<OpenNode> nodes(kItems);
    for (int i = 0; i < kItems; ++i) nodes[static_cast<std::size_t>(i)] = {static_cast<float>(i) * 0.5f, i};
    engine::Random random(11);
    for (int i = kItems - 1; i > 0; --i)
        std::swap(nodes[static_cast<std::size_t>(i)], nodes[static_cast<std::size_t>(random.range(0, i + 1))]);
    return nodes;
}

// Pushes every node, then pops them all; false when they do not come out in order.
bool pushThenPopAll(Game::BinaryMinHeap<OpenNode>& heap, const std::vector<OpenNode>& nodes) {
    for (const OpenNode& n : nodes) heap.AddItem(n);
    float last = -1.0f;
    bool ordered = heap.Count() == kItems;
    while (!heap.IsEmpty()) {
        const OpenNode n = heap.ExtractRootItem();
        ordered = ordered && !(n.cost < last);
        last = n.cost;
    }
    return ordered;
}

void report(benchmark::State& state, const bench::AllocationMeter& meter) {
    const double operations = 2.0 * kItems * static_cast<double>(state.iterations());
    state.counters["allocs_per_op"] = static_cast<double>(meter.total().allocations) / operations;
    state.counters["bytes_per_op"] = static_cast<double>(meter.total().bytes) / operations;
    state.SetItemsProcessed(static_cast<std::int64_t>(operations));
}

void BM_HeapPushPop100kFresh(benchmark::State& state) {
    const std::vector<OpenNode> nodes = shuffledNodes();
    bench::AllocationMeter meter;
    bool ordered = true;
    for (auto _ : state) {
        meter.start();
        Game::BinaryMinHeap<OpenNode> heap;
        ordered = pushThenPopAll(heap, nodes) && ordered;
        meter.stop();
    }
    if (!ordered) {
        state.SkipWithError("the heap gave its entries out of order");
        return;
    }
    report(state, meter);
}
BENCHMARK(BM_HeapPushPop100kFresh)->Unit(benchmark::kMillisecond);

void BM_HeapPushPop100kReused(benchmark::State& state) {
    const std::vector<OpenNode> nodes = shuffledNodes();
    Game::BinaryMinHeap<OpenNode> heap;
    bool ordered = pushThenPopAll(heap, nodes);  // warm-up: the storage grows once
    bench::AllocationMeter meter;
    for (auto _ : state) {
        heap.Clear();
        meter.start();
        ordered = pushThenPopAll(heap, nodes) && ordered;
        meter.stop();
    }
    if (!ordered) {
        state.SkipWithError("the heap gave its entries out of order");
        return;
    }
    report(state, meter);
}
BENCHMARK(BM_HeapPushPop100kReused)->Unit(benchmark::kMillisecond);

}  // namespace
