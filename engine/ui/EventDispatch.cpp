/*
 * Delivers a pointer event to the components of one object, or of the nearest object upwards that
 * takes it. takesPointerEvent is the single test of whether a component receives a kind:
 * findPointerHandler uses it to choose the object and executePointerEvent uses it again before
 * each call. Handlers share one PointerEventData by reference, so what one writes there is seen by
 * the next and by the caller.
 */
#include "engine/ui/EventDispatch.hpp"

#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"

namespace engine {

const char* pointerEventTypeName(PointerEventType type) {
    switch (type) {
        case PointerEventType::Enter: return "PointerEnter";
        case PointerEventType::Exit: return "PointerExit";
        case PointerEventType::Down: return "PointerDown";
        case PointerEventType::Up: return "PointerUp";
        case PointerEventType::Click: return "PointerClick";
        case PointerEventType::InitializePotentialDrag: return "InitializePotentialDrag";
        case PointerEventType::BeginDrag: return "BeginDrag";
        case PointerEventType::Drag: return "Drag";
        case PointerEventType::EndDrag: return "EndDrag";
        case PointerEventType::Drop: return "Drop";
    }
    return "Unknown";
}

namespace {

// H is deduced from the member pointer. The dynamic_cast crosses from Component to an interface
// that Component does not derive from, so it succeeds only when the concrete class implements
// both.
template <class H>
bool callAs(Component& c, void (H::*fn)(PointerEventData&), PointerEventData& data) {
    auto* h = dynamic_cast<H*>(&c);
    if (!h) return false;
    (h->*fn)(data);
    return true;
}

// Calls the handler of `type` on the component when it implements it;
// returns whether it does.
bool invokeHandler(Component& c, PointerEventType type, PointerEventData& data) {
    switch (type) {
        case PointerEventType::Enter: return callAs(c, &IPointerEnterHandler::onPointerEnter, data);
        case PointerEventType::Exit: return callAs(c, &IPointerExitHandler::onPointerExit, data);
        case PointerEventType::Down: return callAs(c, &IPointerDownHandler::onPointerDown, data);
        case PointerEventType::Up: return callAs(c, &IPointerUpHandler::onPointerUp, data);
        case PointerEventType::Click: return callAs(c, &IPointerClickHandler::onPointerClick, data);
        case PointerEventType::InitializePotentialDrag:
            return callAs(c, &IInitializePotentialDragHandler::onInitializePotentialDrag, data);
        case PointerEventType::BeginDrag: return callAs(c, &IBeginDragHandler::onBeginDrag, data);
        case PointerEventType::Drag: return callAs(c, &IDragHandler::onDrag, data);
        case PointerEventType::EndDrag: return callAs(c, &IEndDragHandler::onEndDrag, data);
        case PointerEventType::Drop: return callAs(c, &IDropHandler::onDrop, data);
    }
    return false;
}

// Asks the same question as invokeHandler without calling anything. The two switches must cover
// the same kinds: one added only there would be refused here and never reach its handler.
bool implementsHandler(const Component& c, PointerEventType type) {
    switch (type) {
        case PointerEventType::Enter: return dynamic_cast<const IPointerEnterHandler*>(&c) != nullptr;
        case PointerEventType::Exit: return dynamic_cast<const IPointerExitHandler*>(&c) != nullptr;
        case PointerEventType::Down: return dynamic_cast<const IPointerDownHandler*>(&c) != nullptr;
        case PointerEventType::Up: return dynamic_cast<const IPointerUpHandler*>(&c) != nullptr;
        case PointerEventType::Click: return dynamic_cast<const IPointerClickHandler*>(&c) != nullptr;
        case PointerEventType::InitializePotentialDrag:
            return dynamic_cast<const IInitializePotentialDragHandler*>(&c) != nullptr;
        case PointerEventType::BeginDrag: return dynamic_cast<const IBeginDragHandler*>(&c) != nullptr;
        case PointerEventType::Drag: return dynamic_cast<const IDragHandler*>(&c) != nullptr;
        case PointerEventType::EndDrag: return dynamic_cast<const IEndDragHandler*>(&c) != nullptr;
        case PointerEventType::Drop: return dynamic_cast<const IDropHandler*>(&c) != nullptr;
    }
    return false;
}

}  // namespace

bool takesPointerEvent(const Component& component, PointerEventType type) {
    if (!implementsHandler(component, type)) return false;
    if (component.isBeingDestroyed()) return false;
    // A behaviour has an enabled state of its own, while a plain component follows only its
    // object's active state.
    if (auto* b = dynamic_cast<const Behaviour*>(&component)) {
        if (!b->isActiveAndEnabled()) return false;
    } else if (!component.gameObject().activeInHierarchy()) {
        return false;
    }
    // A refusal here counts the same as having no handler, so findPointerHandler goes on to the
    // parent when no other component on the object takes the kind.
    if (auto* f = dynamic_cast<const IPointerEventFilter*>(&component)) return f->acceptsPointerEvent(type);
    return true;
}

int executePointerEvent(GameObject& target, PointerEventType type, PointerEventData& data) {
    int called = 0;
    // A handler may destroy the target. The loop condition asks the guard before it touches
    // target.components(), so the walk ends there instead of reading a dead object.
    Ref<GameObject> guard(target);
    // By index: a handler may add or remove components while we walk them.
    for (std::size_t i = 0; guard.alive() && i < target.components().size(); ++i) {
        Component* c = target.components()[i].get();
        // Tested just before each call rather than once up front: if an earlier handler disables a
        // later component or deactivates the object, that component is skipped.
        if (!takesPointerEvent(*c, type)) continue;
        // Counted before the call, so a handler that throws is included in the result.
        ++called;
        // The try block sits inside the loop, so an exception ends only this handler's turn and
        // the walk continues with the next component.
        try {
            invokeHandler(*c, type, data);
        } catch (const std::exception& e) {
            log::exception(e, c);
        } catch (...) {
            log::error(std::string("A ") + pointerEventTypeName(type) +
                           " handler threw an exception that is not a std::exception.",
                       c);
        }
    }
    return called;
}

GameObject* findPointerHandler(GameObject& start, PointerEventType type) {
    // One component that takes the kind is enough to stop the climb. For a click on a label inside
    // a button, where only the button handles clicks, the label is passed over and the button's
    // object is returned.
    for (GameObject* o = &start; o; o = o->parent())
        for (const auto& c : o->components())
            if (takesPointerEvent(*c, type)) return o;
    return nullptr;
}

GameObject* executePointerEventUpwards(GameObject& start, PointerEventType type, PointerEventData& data) {
    GameObject* handler = findPointerHandler(start, type);
    if (handler) executePointerEvent(*handler, type, data);
    return handler;
}

}  // namespace engine
