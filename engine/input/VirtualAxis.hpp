#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Object.hpp"

namespace engine {

class Input;

// A named analogue value of the virtual input layer, written by the on-screen
// controls (sticks, pads, the steering wheel) and read by the game through
// Input::getAxis. Created only by Input::registerAxis; handles to it
// (Ref<VirtualAxis>) read as empty once it is unregistered.
class VirtualAxis final : public Object {
public:
    VirtualAxis(const VirtualAxis&) = delete;
    VirtualAxis& operator=(const VirtualAxis&) = delete;

    std::string_view name() const override { return name_; }

    // The last value written; 0 until the first write.
    float value() const { return value_; }
    // Writes the value; readers see it at once.
    void update(float value) { value_ = value; }

    // Axes come and go with the on-screen controls that own them (a switch of
    // control panels unregisters and registers several at once), so the room
    // of a freed axis is kept for the next one instead of going back to the
    // heap. Handles to a freed axis still read as empty: the object is gone.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

private:
    friend class Input;
    explicit VirtualAxis(std::string name) : name_(std::move(name)) {}

    std::string name_;
    float value_ = 0.0f;
};

}  // namespace engine
