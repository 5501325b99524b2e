#pragma once
#include "engine/ui/PointerEventData.hpp"

namespace engine {

// Interfaces a component implements to take pointer events. The interface
// module finds them on the object the pointer hits and bubbles up to its
// parents: a press, click, drag or drop goes to the first object upwards that
// has a handler of that kind (every handler component on that object gets
// it); enter and exit go to each object the pointer comes over or leaves. Only
// active and enabled behaviours (or components on active objects) are called.

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& data) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& data) = 0;
};

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& data) = 0;
};

class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void onDrop(PointerEventData& data) = 0;
};

// A component implementing many handler interfaces may narrow down which
// kinds it takes; a kind it refuses passes on to the parents as if it had no
// handler (the event trigger takes only the kinds it has entries for).
class IPointerEventFilter {
public:
    virtual ~IPointerEventFilter() = default;
    virtual bool acceptsPointerEvent(PointerEventType type) const = 0;
};

}  // namespace engine
