#include "engine/core/Object.hpp"

#include <memory>
#include <vector>

namespace engine {
namespace detail {
constinit SlotChunks slotChunks;
}  // namespace detail

namespace {

using detail::Slot;
constexpr std::uint32_t kChunkSize = 1u << detail::kSlotChunkBits;

struct SlotTable {
    std::vector<std::unique_ptr<Slot[]>> owned;
    std::vector<Slot*> chunks;  // owned's chunks, as handles read them (detail::slotChunks)
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t used = 1;  // slot 0 is reserved for "no object"
    std::int32_t nextInstanceId = 1;

    Slot& at(std::uint32_t index) { return chunks[index >> detail::kSlotChunkBits][index & (kChunkSize - 1)]; }

    void addChunk() {
        owned.push_back(std::make_unique<Slot[]>(kChunkSize));
        chunks.push_back(owned.back().get());
        detail::slotChunks = {chunks.data(), static_cast<std::uint32_t>(chunks.size())};
    }

    std::uint32_t acquire(Object* object) {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = used++;
            while ((index >> detail::kSlotChunkBits) >= chunks.size()) addChunk();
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
// made while statics are set up) and is read without a first-use guard.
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

}  // namespace engine
