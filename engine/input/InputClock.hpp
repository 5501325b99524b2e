#pragma once
#include <cstdint>
#include <limits>

namespace engine {

// The frame counter that "went down / went up this frame" is measured against.
//
// An edge is stamped with the frame in which it happened and reads true while
// the current frame still has that number. An edge made between two frames
// (before the first frame, or after endFrame) is stamped kPendingFrame and
// takes the number of the next frame when that frame begins, so a press made
// between frames reads down for the whole next frame.
struct InputClock {
    static constexpr std::uint64_t kNeverFrame = std::numeric_limits<std::uint64_t>::max();
    static constexpr std::uint64_t kPendingFrame = kNeverFrame - 1;

    std::uint64_t frame = 0;  // number of the current (or last) frame
    bool inFrame = false;     // between beginFrame and endFrame

    // The stamp for an edge happening now.
    std::uint64_t stamp() const { return inFrame ? frame : kPendingFrame; }
    // Whether an edge stamped s reads as "this frame".
    bool isThisFrame(std::uint64_t s) const { return s == frame; }
};

}  // namespace engine
