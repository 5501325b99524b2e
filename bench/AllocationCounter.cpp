/*
 * Counts heap allocations for the benchmarks by replacing the global operator new and delete of
 * the whole program. Each successful new passes through count(), which raises process-wide totals
 * and, while a meter runs, also calls allocationWhileMeasuring(). An AllocationMeter takes a
 * snapshot of the totals in start(), adds the difference in stop() and hands the sums to the
 * benchmark in report(). Code on the path of operator new must not use new itself, or it would
 * call itself again.
 */
#include "bench/AllocationCounter.hpp"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/physics/PhysicsWorld.hpp"

namespace bench {
namespace {

// Any thread may allocate, hence the atomics. Relaxed order is enough because the numbers guard no
// other data.
std::atomic<std::uint64_t> g_allocations{0};
// The sizes asked for, without the allocator's own rounding or overhead.
std::atomic<std::uint64_t> g_bytes{0};
// Meters running now; allocations made meanwhile go to allocationWhileMeasuring.
std::atomic<int> g_measuring{0};
// Stack traces still to print (BENCH_ALLOC_BACKTRACE), read once.
std::atomic<long> g_tracesLeft{-1};
// Set while this thread prints a trace, so an allocation made by the printing itself does not
// start another one.
thread_local bool t_inTrace = false;

// A negative value means the variable has not been read yet. Unset, negative or non-numeric text
// all come out as 0, which means no traces.
long tracesWanted() {
    long left = g_tracesLeft.load(std::memory_order_relaxed);
    if (left >= 0) return left;
    const char* text = std::getenv("BENCH_ALLOC_BACKTRACE");
    long wanted = text ? std::strtol(text, nullptr, 10) : 0;
    if (wanted < 0) wanted = 0;
    long expected = -1;
    // If another thread has stored its value first, the exchange fails and that value stays; the
    // load below returns whichever one won.
    g_tracesLeft.compare_exchange_strong(expected, wanted, std::memory_order_relaxed);
    return g_tracesLeft.load(std::memory_order_relaxed);
}

// Prints where the allocation came from, without allocating through
// operator new (backtrace uses malloc at most, on its first call).
void printTrace(std::size_t size) {
    if (t_inTrace || tracesWanted() <= 0) return;
    if (g_tracesLeft.fetch_sub(1, std::memory_order_relaxed) <= 0) return;
    t_inTrace = true;
    // A buffer on the stack and a bare write() avoid stdio, which may allocate. Even a size of 20
    // digits gives 62 characters, so the line fits.
    char header[96];
    const int n = std::snprintf(header, sizeof header, "--- allocation of %zu bytes while measuring:\n", size);
    if (n > 0) (void)!::write(STDERR_FILENO, header, static_cast<std::size_t>(n));
    void* frames[48];
    const int depth = ::backtrace(frames, 48);
    ::backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    t_inTrace = false;
}

inline void count(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(size, std::memory_order_relaxed);
    if (g_measuring.load(std::memory_order_relaxed) > 0) allocationWhileMeasuring(size);
}

void* allocate(std::size_t size) {
    // malloc(0) may return null, which the callers would take for a lack of memory. The count
    // still gets the real size, so such a call adds one allocation and 0 bytes.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p) count(size);
    return p;
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    std::size_t align = static_cast<std::size_t>(alignment);
    // posix_memalign refuses alignments below the size of a pointer. On a 64-bit system 4 becomes
    // 8, which satisfies the caller as well.
    if (align < sizeof(void*)) align = sizeof(void*);
    void* p = nullptr;
    if (::posix_memalign(&p, align, size == 0 ? 1 : size) != 0) return nullptr;
    count(size);
    return p;
}

void* allocateOrThrow(std::size_t size) {
    // The retry loop the standard asks of operator new: the handler may free memory, install
    // another handler or throw. Only when none is installed does bad_alloc go out.
    for (;;) {
        if (void* p = allocate(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* allocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
    for (;;) {
        if (void* p = allocateAligned(size, alignment)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

}  // namespace

// Three separate reads, so while other threads allocate, the values need not belong to exactly the
// same moment.
AllocationTotals allocationTotals() {
    return {g_allocations.load(std::memory_order_relaxed), g_bytes.load(std::memory_order_relaxed),
            engine::PhysicsWorld::bulletAllocationCount()};
}

// Kept out of line so that it exists as a real function on which a debugger can stop at each
// measured allocation.
__attribute__((noinline)) void allocationWhileMeasuring(std::size_t size) {
    printTrace(size);
    asm volatile("" ::: "memory");  // keeps the call for a breakpoint
}

// Pairs with stop(). The totals belong to the process, so allocations of other threads in between
// are counted too.
void AllocationMeter::start() {
    begin_ = allocationTotals();
    g_measuring.fetch_add(1, std::memory_order_relaxed);
}

void AllocationMeter::stop() {
    g_measuring.fetch_sub(1, std::memory_order_relaxed);
    const AllocationTotals now = allocationTotals();
    // Adds up over several start and stop pairs. Totals going from 100 to 130 and later from 150
    // to 160 give 40; the 20 made during the pause are left out.
    total_.allocations += now.allocations - begin_.allocations;
    total_.bytes += now.bytes - begin_.bytes;
    total_.bulletBlocks += now.bulletBlocks - begin_.bulletBlocks;
}

void AllocationMeter::report(benchmark::State& state, const char* name) const {
    // kAvgIterations divides by the number of iterations: 500 allocations in 100 iterations are
    // shown as 5.
    state.counters[name] =
        benchmark::Counter(static_cast<double>(total_.allocations), benchmark::Counter::kAvgIterations);
    state.counters[std::string(name) + "_bytes"] =
        benchmark::Counter(static_cast<double>(total_.bytes), benchmark::Counter::kAvgIterations);
    state.counters["bullet_" + std::string(name)] =
        benchmark::Counter(static_cast<double>(total_.bulletBlocks), benchmark::Counter::kAvgIterations);
}

}  // namespace bench

// --- the replaced global allocation functions ----------------------------------------

void* operator new(std::size_t size) { return bench::allocateOrThrow(size); }
void* operator new[](std::size_t size) { return bench::allocateOrThrow(size); }
// The nothrow forms make a single attempt and return null on failure, without calling the new
// handler.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return bench::allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return bench::allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return bench::allocateAlignedOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return bench::allocateAlignedOrThrow(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return bench::allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return bench::allocateAligned(size, alignment);
}

// Memory from malloc and from posix_memalign is both released with free, so every form of delete
// can ignore the size and alignment it is given. Releases are not counted.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
