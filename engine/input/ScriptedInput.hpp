#pragma once
#include <vector>

#include "engine/input/KeyCode.hpp"
#include "engine/math/Vec2.hpp"

namespace engine {

// One thing the device reported, waiting for the next input phase.
struct DeviceEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerMove,
        PointerUp,  // the mouse (left button)
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        Focus,         // flag: the application has focus
        MousePresent,  // flag: a mouse is attached
    };
    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;  // key events
    int touchId = 0;              // touch events
    Vec2 position;                // pointer down/move, touch begin/move
    bool flag = false;            // focus and mouse-present events
};

// The headless device: tests and the driver script keys, the mouse, touches
// and focus here. Events queue up in call order and take effect together at
// the next Input::beginFrame. Positions are pixels, origin bottom-left.
//
// Calls that can never make sense (KeyCode::None, a negative touch id) are
// refused with a warning when made; calls that depend on the device's state
// (moving a touch that is not down) are checked when applied.
class ScriptedInput {
public:
    ScriptedInput();

    void keyDown(KeyCode key);
    void keyUp(KeyCode key);
    // Down in the next frame, up in the frame after it.
    void tapKey(KeyCode key);

    void pointerDown(Vec2 position);
    void pointerMove(Vec2 position);
    // Lifts the mouse button where the pointer is.
    void pointerUp();

    void touchBegin(int id, Vec2 position);
    void touchMove(int id, Vec2 position);
    // Lifts the finger where it is.
    void touchEnd(int id);
    void touchCancel(int id);

    void setFocus(bool hasFocus);
    void setMousePresent(bool present);

    // Number of events waiting for the next frame, [0, n).
    std::size_t pendingCount() const { return queue_.size(); }

    // Hands the queued events to the input phase, in order, replacing out's
    // contents; events deferred by tapKey become the new queue. Vectors swap
    // storage, so once warmed up this allocates nothing.
    void takeEvents(std::vector<DeviceEvent>& out);

private:
    void push(DeviceEvent e) { queue_.push_back(e); }
    bool checkKey(KeyCode key, const char* what) const;
    bool checkTouchId(int id, const char* what) const;

    std::vector<DeviceEvent> queue_;     // for the next frame
    std::vector<DeviceEvent> deferred_;  // for the frame after the next
};

}  // namespace engine
