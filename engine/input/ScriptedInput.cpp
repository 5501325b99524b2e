/*
 * Turns scripting calls into DeviceEvent records and hands them over in batches. Calls append to
 * queue_ in order, except that tapKey puts its release in deferred_. Each takeEvents call empties
 * queue_ into the caller's vector, then promotes deferred_ to be the start of the next batch.
 */
#include "engine/input/ScriptedInput.hpp"

#include <string>

#include "engine/core/Log.hpp"

namespace engine {

using Kind = DeviceEvent::Kind;

ScriptedInput::ScriptedInput() {
    queue_.reserve(32);
    deferred_.reserve(8);
}

// Returns whether the event may be queued; a refused call leaves both queues untouched, and what
// names the calling method in the warning.
bool ScriptedInput::checkKey(KeyCode key, const char* what) const {
    if (isKey(key)) return true;
    log::warning(std::string("Scripted input: ") + what + " needs a key; got key code " +
                 std::to_string(static_cast<int>(key)) + ", ignored.");
    return false;
}

bool ScriptedInput::checkTouchId(int id, const char* what) const {
    if (id >= 0) return true;
    log::warning(std::string("Scripted input: ") + what + " needs a touch id of 0 or more; got " + std::to_string(id) +
                 ", ignored.");
    return false;
}

namespace {

DeviceEvent keyEvent(Kind kind, KeyCode key) {
    DeviceEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}

DeviceEvent pointerEvent(Kind kind, Vec2 position) {
    DeviceEvent e;
    e.kind = kind;
    e.position = position;
    return e;
}

DeviceEvent touchEvent(Kind kind, int id, Vec2 position) {
    DeviceEvent e;
    e.kind = kind;
    e.touchId = id;
    e.position = position;
    return e;
}

DeviceEvent flagEvent(Kind kind, bool flag) {
    DeviceEvent e;
    e.kind = kind;
    e.flag = flag;
    return e;
}

}  // namespace

void ScriptedInput::keyDown(KeyCode key) {
    if (checkKey(key, "keyDown")) push(keyEvent(Kind::KeyDown, key));
}

void ScriptedInput::keyUp(KeyCode key) {
    if (checkKey(key, "keyUp")) push(keyEvent(Kind::KeyUp, key));
}

void ScriptedInput::tapKey(KeyCode key) {
    if (!checkKey(key, "tapKey")) return;
    push(keyEvent(Kind::KeyDown, key));
    // Kept apart so press and release never share a batch; pendingCount() leaves this release out
    // until takeEvents moves it to queue_.
    deferred_.push_back(keyEvent(Kind::KeyUp, key));
}

void ScriptedInput::pointerDown(Vec2 position) { push(pointerEvent(Kind::PointerDown, position)); }
void ScriptedInput::pointerMove(Vec2 position) { push(pointerEvent(Kind::PointerMove, position)); }
// The position stays at its default and carries no meaning for a lift.
void ScriptedInput::pointerUp() { push(pointerEvent(Kind::PointerUp, {})); }

void ScriptedInput::touchBegin(int id, Vec2 position) {
    if (checkTouchId(id, "touchBegin")) push(touchEvent(Kind::TouchBegin, id, position));
}

void ScriptedInput::touchMove(int id, Vec2 position) {
    if (checkTouchId(id, "touchMove")) push(touchEvent(Kind::TouchMove, id, position));
}

void ScriptedInput::touchEnd(int id) {
    if (checkTouchId(id, "touchEnd")) push(touchEvent(Kind::TouchEnd, id, {}));
}

void ScriptedInput::touchCancel(int id) {
    if (checkTouchId(id, "touchCancel")) push(touchEvent(Kind::TouchCancel, id, {}));
}

void ScriptedInput::setFocus(bool hasFocus) { push(flagEvent(Kind::Focus, hasFocus)); }
void ScriptedInput::setMousePresent(bool present) { push(flagEvent(Kind::MousePresent, present)); }

void ScriptedInput::takeEvents(std::vector<DeviceEvent>& out) {
    // The caller's old vector becomes queue_, so its stale events must be cleared before anything
    // is appended; clearing keeps its capacity for reuse.
    out.swap(queue_);
    queue_.clear();
    // Deferred releases go ahead of whatever is scripted next: tapKey(A) before two successive
    // takes yields down, then up followed by down.
    queue_.insert(queue_.end(), deferred_.begin(), deferred_.end());
    deferred_.clear();
}

}  // namespace engine
