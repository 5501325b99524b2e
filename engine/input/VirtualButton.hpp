#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Object.hpp"
#include "engine/input/InputClock.hpp"

namespace engine {

class Input;

// A named button of the virtual input layer, pressed and released by the
// on-screen buttons and read by the game through Input::getButton*. Created
// only by Input::registerButton; handles to it (Ref<VirtualButton>) read as
// empty once it is unregistered.
//
// Edges follow the input clock: a press in the input phase reads down for the
// whole frame, physics steps included; a press made later in the frame reads
// down only for readers after it in that frame; neither reads down next frame.
class VirtualButton final : public Object {
public:
    VirtualButton(const VirtualButton&) = delete;
    VirtualButton& operator=(const VirtualButton&) = delete;

    std::string_view name() const override { return name_; }

    // Held from now on. Pressing a held button changes nothing (no second down edge).
    void press();
    // Not held from now on. Releasing a button that is not held changes nothing.
    void release();

    bool held() const { return held_; }
    // Went down / up in the current frame.
    bool down() const { return clock_->isThisFrame(downStamp_); }
    bool up() const { return clock_->isThisFrame(upStamp_); }

private:
    friend class Input;
    VirtualButton(std::string name, const InputClock& clock) : name_(std::move(name)), clock_(&clock) {}
    // Gives edges made between frames the number of the frame that begins now.
    void resolvePending(std::uint64_t frame);

    std::string name_;
    const InputClock* clock_;  // the owning Input's clock; the button never outlives it
    bool held_ = false;
    std::uint64_t downStamp_ = InputClock::kNeverFrame;
    std::uint64_t upStamp_ = InputClock::kNeverFrame;
};

}  // namespace engine
