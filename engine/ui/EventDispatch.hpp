#pragma once
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace engine {

class Component;
class GameObject;

// Sending pointer events to handler components (see EventHandlers.hpp). The
// interface module dispatches through these; a widget that forwards an event
// to another widget calls them too. An exception escaping a handler is logged
// and the other handlers still run.

// Whether the component takes events of `type`: it implements the interface,
// is enabled on an active object (plain components: on an active object) and,
// when it filters kinds, accepts this one.
bool takesPointerEvent(const Component& component, PointerEventType type);

// Calls every handler of `type` on `target` itself, in component order;
// returns how many were called.
int executePointerEvent(GameObject& target, PointerEventType type, PointerEventData& data);

// The first object from `start` upwards (start included) with a handler of
// `type`, or nullptr.
GameObject* findPointerHandler(GameObject& start, PointerEventType type);

// Sends the event to findPointerHandler(start); returns the object that took
// it, or nullptr when no object on the way up handles `type`. This is the
// forwarding call: a widget passes the event data it got to another widget,
// which then handles it as if the pointer had hit it. To hand the rest of the
// gesture over as well, a down handler sets data.pointerPress (release and
// click) or data.pointerDrag (drag events) to the returned object. A drag
// handed over takes the gesture like any drag: when it begins, the press ends
// with an up (no click) to pointerPress.
GameObject* executePointerEventUpwards(GameObject& start, PointerEventType type, PointerEventData& data);

}  // namespace engine
