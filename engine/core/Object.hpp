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
// Looks a handle up: the object when (slot, generation) still names it, else nullptr.
Object* resolveSlot(std::uint32_t slot, std::uint32_t generation);
}  // namespace detail

}  // namespace engine
