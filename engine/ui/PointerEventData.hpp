#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/input/PointerEvent.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/GameObject.hpp"

namespace engine {

class Canvas;
class Graphic;

// The kinds of pointer event a widget can handle (see EventHandlers.hpp).
enum class PointerEventType : std::uint8_t {
    Enter,                    // the pointer came over the object or one of its children
    Exit,                     // it left them
    Down,                     // pressed on it
    Up,                       // released, sent to the object that took the press
    Click,                    // pressed and released on the same object, without a drag taking over
    InitializePotentialDrag,  // a press found a drag handler: the drag may begin
    BeginDrag,                // the pointer moved past the drag threshold while pressed
    Drag,                     // each move while dragging
    EndDrag,                  // released (or cancelled) after a drag
    Drop,                     // released after a drag, sent to the object under the pointer
};
inline constexpr int kPointerEventTypeCount = 10;

// Readable name of an event type ("PointerDown", ...), for logs.
const char* pointerEventTypeName(PointerEventType type);

// One graphic found under a screen point by the interface's hit test.
struct RaycastResult {
    Ref<GameObject> gameObject;  // the hit graphic's object; empty when nothing was hit
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;     // the canvas whose sorting placed the graphic
    int sortingOrder = 0;   // of that canvas
    int depth = 0;          // draw order inside the canvas: higher is drawn later, on top
    float distance = 0.0f;  // along the camera ray (world-space canvases), else 0
    Vec2 screenPosition;    // pixels, origin bottom-left
    Vec3 worldPosition;     // the hit point on the graphic's plane
    int index = 0;          // place in the hit list, 0 = topmost

    bool isValid() const { return gameObject.alive(); }
};

// What a handler is told about a pointer: one record per pointer (the mouse,
// or a finger from touch-down to touch-up), updated by the interface module as
// the pointer's events are dispatched. Handlers get it by reference and may
// change the fields marked as theirs; to follow a pointer across frames keep
// its `pointerId` and read UiSystem::pointer(id).
struct PointerEventData {
    int pointerId = kMousePointerId;
    Vec2 position;           // pixels, origin bottom-left
    Vec2 delta;              // movement made by the event being dispatched
    Vec2 pressPosition;      // where the current press went down
    float clickTime = 0.0f;  // unscaled time of the last press
    int clickCount = 0;      // presses in quick succession on the same object

    bool pressed = false;           // the pointer is down
    bool eligibleForClick = false;  // a release now would click pointerPress
    bool dragging = false;          // a drag has begun
    // Handlers may clear this (in InitializePotentialDrag) so that the drag
    // begins at the first move instead of past the drag threshold.
    bool useDragThreshold = true;
    // True while a cancellation is being delivered (focus lost, the system
    // took the touch): up and end-drag arrive, no click or drop follows.
    bool canceled = false;
    // Cleared before each dispatch; a handler may set it to say it used the event.
    bool used = false;

    RaycastResult pointerCurrentRaycast;  // what is under the pointer now
    RaycastResult pointerPressRaycast;    // what was under it at the press

    Ref<GameObject> pointerEnter;  // the object the pointer is over
    // The object that took the press (a down handler, else a click handler).
    // A handler that forwards a press may set it to hand the release over.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
    Ref<GameObject> lastPress;        // the previous press, for click counting
    // The object receiving the drag; a forwarding handler may set it.
    Ref<GameObject> pointerDrag;
    // Every object the pointer is inside, the deepest first.
    std::vector<Ref<GameObject>> hovered;

    bool isPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
