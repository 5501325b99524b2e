/*
 * Stamps a button's press and release edges from the shared clock, and renumbers those made
 * between frames when the next one begins.
 */
#include "engine/input/VirtualButton.hpp"

namespace engine {

void VirtualButton::press() {
    if (held_) return;
    held_ = true;
    downStamp_ = clock_->stamp();
}

void VirtualButton::release() {
    if (!held_) return;
    held_ = false;
    upStamp_ = clock_->stamp();
}

void VirtualButton::resolvePending(std::uint64_t frame) {
    if (downStamp_ == InputClock::kPendingFrame) downStamp_ = frame;
    if (upStamp_ == InputClock::kPendingFrame) upStamp_ = frame;
}

}  // namespace engine
