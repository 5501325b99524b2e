// Bullet's heap: every block Bullet allocates comes through here (its
// btAlignedAlloc hooks, not operator new).
//
// Small blocks are recycled by size: a freed block goes on the free list of
// its size class, and the next request of that class takes it back. So what
// Bullet makes and frees while objects join and leave the world (a pooled
// rocket's broadphase proxy and tree nodes, the collision algorithm of a new
// pair, an explosion's query) takes no heap memory once the lists are warm.
// Larger blocks (Bullet's arrays, which grow and then keep their size) go
// straight to the heap. Only blocks taken from the heap are counted, so that
// benchmarks can check that steady steps take none.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/physics/PhysicsInternals.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

namespace {

// Each block starts with a header of one alignment unit holding its size
// class, so the block handed out keeps malloc's 16-byte alignment.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kClassStep = 16;
constexpr std::size_t kClasses = 64;  // recycled: up to 1 KiB
constexpr std::size_t kUnpooled = kClasses;
// Reserved at start: this many blocks of each class up to 256 bytes.
constexpr std::size_t kSmallClasses = 16;
constexpr std::size_t kSmallReserve = 32;

struct FreeBlock {
    FreeBlock* next;
};

struct Heap {
    std::mutex lock;
    std::array<FreeBlock*, kClasses> free{};
    std::atomic<std::uint64_t> taken{0};
};

Heap& heap() {
    // Never destroyed: Bullet objects with static lifetime may free after exit begins.
    static Heap* h = new Heap;
    return *h;
}

void* allocate(size_t size) {
    const std::size_t cls = size == 0 ? 0 : (size - 1) / kClassStep;
    Heap& h = heap();
    if (cls < kClasses) {
        std::lock_guard<std::mutex> guard(h.lock);
        if (FreeBlock* block = h.free[cls]) {
            h.free[cls] = block->next;
            return block;
        }
    }
    const std::size_t bytes = cls < kClasses ? (cls + 1) * kClassStep : size;
    auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + bytes));
    if (!raw) return nullptr;
    h.taken.fetch_add(1, std::memory_order_relaxed);
    *reinterpret_cast<std::size_t*>(raw) = cls < kClasses ? cls : kUnpooled;
    return raw + kHeader;
}

void release(void* memory) {
    if (!memory) return;
    auto* raw = static_cast<unsigned char*>(memory) - kHeader;
    const std::size_t cls = *reinterpret_cast<const std::size_t*>(raw);
    if (cls >= kClasses) {
        std::free(raw);
        return;
    }
    Heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = h.free[cls];
    h.free[cls] = block;
}

// Installed before main, ahead of any Bullet object the program makes.
const bool g_installed = (btAlignedAllocSetCustom(allocate, release), true);

}  // namespace

bool detail::bulletHeapInstalled() { return g_installed; }

void detail::reserveBulletBlocks(std::size_t entries) {
    static std::once_flag once;
    std::call_once(once, [entries] {
        // Made and freed the way Bullet makes them, so they wait on the free
        // lists of the sizes it asks for: a proxy and up to two tree nodes per
        // broadphase entry, and some of every small size for the short-lived
        // arrays of queries and new pairs.
        std::vector<void*> entryBlocks, smallBlocks;
        entryBlocks.reserve(3 * entries);
        smallBlocks.reserve(kSmallReserve * kSmallClasses);
        for (std::size_t i = 0; i < entries; ++i) {
            entryBlocks.push_back(btAlignedAlloc(sizeof(btDbvtProxy), 16));
            entryBlocks.push_back(btAlignedAlloc(sizeof(btDbvtNode), 16));
            entryBlocks.push_back(btAlignedAlloc(sizeof(btDbvtNode), 16));
        }
        for (std::size_t cls = 0; cls < kSmallClasses; ++cls)
            for (std::size_t i = 0; i < kSmallReserve; ++i) smallBlocks.push_back(allocate((cls + 1) * kClassStep));
        for (void* b : entryBlocks) btAlignedFree(b);
        for (void* b : smallBlocks) release(b);
    });
}

std::uint64_t PhysicsWorld::bulletAllocationCount() { return heap().taken.load(std::memory_order_relaxed); }

}  // namespace engine
