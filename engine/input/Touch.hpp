#pragma once
#include "engine/math/Vec2.hpp"

namespace engine {

// Where a touch is in its life during the current frame.
//   Began       put down this frame
//   Moved       down before this frame and moved during it
//   Stationary  down before this frame and did not move during it
//   Ended       lifted this frame (listed for this one frame, then gone)
//   Canceled    taken away by the system this frame (listed for this one frame, then gone)
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as the current frame sees it. Positions are in
// pixels with the origin at the bottom-left corner of the screen.
struct Touch {
    int id = 0;     // stays the same from Began to Ended; >= 0
    Vec2 position;  // where the finger is now
    Vec2 delta;     // movement during this frame: position - delta is where it
                    // stood when the frame began (or where it went down)
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
