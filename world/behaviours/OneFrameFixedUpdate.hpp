#pragma once
#include <cstdint>

namespace Game {

// For code that runs several physics steps per rendered frame: tells whether
// a call comes in the same frame as the previous one, and counts the calls
// of the frame.
class OneFrameFixedUpdate {
public:
    // The first call of a frame: false, and the count restarts at 1; a later
    // call in the same frame: true, and the count goes up.
    bool IsSameFrameCountFrame();
    // The same test without counting.
    bool IsSameFrame() const;
    int FixedCounts() const { return _fixedCounts; }

private:
    static int currentFrame();

    // The frame last seen; -1 before any, so that a first call is never "the same frame".
    int _prevFrame = -1;
    int _fixedCounts = 1;
};

}  // namespace Game
