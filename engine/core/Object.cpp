#include "engine/core/Object.hpp"

#include <memory>
#include <vector>

namespace engine {
namespace {

// Slots live in fixed-size chunks so that growing the table never moves them.
constexpr std::uint32_t kChunkBits = 12;
constexpr std::uint32_t kChunkSize = 1u << kChunkBits;

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;  // generation 0 is never valid, so a default Ref is empty
};

struct SlotTable {
    std::vector<std::unique_ptr<Slot[]>> chunks;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t used = 1;  // slot 0 is reserved for "no object"
    std::int32_t nextInstanceId = 1;

    Slot& at(std::uint32_t index) { return chunks[index >> kChunkBits][index & (kChunkSize - 1)]; }

    std::uint32_t acquire(Object* object) {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = used++;
            while ((index >> kChunkBits) >= chunks.size()) chunks.push_back(std::make_unique<Slot[]>(kChunkSize));
        }
        at(index).object = object;
        return index;
    }

    void release(std::uint32_t index) {
        Slot& s = at(index);
        s.object = nullptr;
        if (++s.generation == 0) s.generation = 1;
        freeSlots.push_back(index);
    }
};

// Constant-initialised, so it is there before any object is made (even one
// made while statics are set up) and is read without a first-use guard on
// every handle resolved.
constinit SlotTable g_table;

SlotTable& table() { return g_table; }

}  // namespace

Object::Object() {
    SlotTable& t = table();
    slot_ = t.acquire(this);
    generation_ = t.at(slot_).generation;
    instanceId_ = t.nextInstanceId++;
    if (t.nextInstanceId <= 0) t.nextInstanceId = 1;
}

Object::Object(const Object&) : Object() {}

Object::~Object() { table().release(slot_); }

namespace detail {
Object* resolveSlot(std::uint32_t slot, std::uint32_t generation) {
    if (slot == 0) return nullptr;
    SlotTable& t = table();
    if ((slot >> kChunkBits) >= t.chunks.size()) return nullptr;
    const Slot& s = t.at(slot);
    return s.generation == generation ? s.object : nullptr;
}
}  // namespace detail

}  // namespace engine
