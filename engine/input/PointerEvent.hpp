#pragma once
#include "engine/math/Vec2.hpp"

namespace engine {

// Pointer id of the mouse; touches use their own ids (>= 0).
inline constexpr int kMousePointerId = -1;

enum class PointerEventKind {
    Down,    // mouse button or finger went down
    Move,    // moved (the mouse also moves while no button is held)
    Up,      // mouse button or finger lifted
    Cancel,  // the system took the touch away; no click should follow
};

// One pointer event as the device delivered it during the input phase, for the
// UI layer to dispatch. Positions are pixels, origin at the bottom-left corner.
struct PointerEvent {
    PointerEventKind kind = PointerEventKind::Down;
    int pointerId = kMousePointerId;
    Vec2 position;  // where the pointer is after the event
    Vec2 delta;     // movement made by this event alone (zero for Down, Up and Cancel)
};

}  // namespace engine
