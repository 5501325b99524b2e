#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// Base of everything a Ref can point at (game objects, components, assets).
//
// Each live object owns one slot of the process-wide slot table; the slot's
// generation changes when the object is freed, so handles taken before read as
// empty afterwards. Copying an object (instantiate) gives the copy its own
// slot and instance id. Objects are created and freed on the main thread.
class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }  // identity is never copied
    virtual ~Object();

    // Unique in the run and never 0.
    std::int32_t instanceId() const { return instanceId_; }
    virtual std::string_view name() const = 0;

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    std::int32_t instanceId_ = 0;
};

namespace detail {
// The slot table as handles read it. Slots live in fixed-size chunks, so
// growing the table never moves them; `chunks` lists the chunks made so far.
constexpr std::uint32_t kSlotChunkBits = 12;
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;  // generation 0 is never valid, so a default Ref is empty
};
struct SlotChunks {
    Slot* const* chunks = nullptr;
    std::uint32_t count = 0;
};
// Kept by Object.cpp whenever a chunk is added.
extern SlotChunks slotChunks;

// Looks a handle up: the object when (slot, generation) still names it, else
// nullptr. Inline, since every handle read comes through here.
inline Object* resolveSlot(std::uint32_t slot, std::uint32_t generation) {
    const std::uint32_t chunk = slot >> kSlotChunkBits;
    if (slot == 0 || chunk >= slotChunks.count) return nullptr;
    const Slot& s = slotChunks.chunks[chunk][slot & ((1u << kSlotChunkBits) - 1)];
    return s.generation == generation ? s.object : nullptr;
}
}  // namespace detail

}  // namespace engine
