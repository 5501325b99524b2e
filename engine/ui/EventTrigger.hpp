#pragma once
#include <memory>
#include <vector>

#include "engine/event/CallbackList.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace engine {

// Calls callback lists for pointer events on its object: one entry per event
// kind wanted, each a callback list given the event data (scene-wired entries
// get their stored argument). It takes only the kinds it has entries for, so
// a trigger that listens for clicks does not stop drags from reaching a
// scroll view above it.
class EventTrigger : public Behaviour,
                     public IPointerEventFilter,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
    ENGINE_TYPE(EventTrigger)
    struct Entry {
        PointerEventType eventId = PointerEventType::Click;
        CallbackList<PointerEventData&> callback;
    };
    // In order; several entries of one kind are all called, in order. Shared
    // so that a callback may add or remove entries while one is running.
    std::vector<std::shared_ptr<Entry>> triggers;

    EventTrigger() = default;
    // A copy gets its own entries (with the scene-wired callbacks, not the run-time listeners).
    EventTrigger(const EventTrigger& other);

    // The first entry of the kind, created (and appended) when there is none.
    CallbackList<PointerEventData&>& entry(PointerEventType type);
    // The first entry of the kind, or nullptr.
    CallbackList<PointerEventData&>* find(PointerEventType type);
    void remapReferences(const CloneMap& map) override;
    // Removes every entry of the kind; returns how many.
    int removeAll(PointerEventType type);

    bool acceptsPointerEvent(PointerEventType type) const override;
    void onPointerEnter(PointerEventData& data) override { run(PointerEventType::Enter, data); }
    void onPointerExit(PointerEventData& data) override { run(PointerEventType::Exit, data); }
    void onPointerDown(PointerEventData& data) override { run(PointerEventType::Down, data); }
    void onPointerUp(PointerEventData& data) override { run(PointerEventType::Up, data); }
    void onPointerClick(PointerEventData& data) override { run(PointerEventType::Click, data); }
    void onInitializePotentialDrag(PointerEventData& data) override {
        run(PointerEventType::InitializePotentialDrag, data);
    }
    void onBeginDrag(PointerEventData& data) override { run(PointerEventType::BeginDrag, data); }
    void onDrag(PointerEventData& data) override { run(PointerEventType::Drag, data); }
    void onEndDrag(PointerEventData& data) override { run(PointerEventType::EndDrag, data); }
    void onDrop(PointerEventData& data) override { run(PointerEventType::Drop, data); }

private:
    void run(PointerEventType type, PointerEventData& data);
};

}  // namespace engine
