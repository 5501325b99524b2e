/*
 * Routes each pointer event to the callback lists whose entries carry its kind. The same entries
 * answer acceptsPointerEvent, so adding the first entry of a kind makes the component start taking
 * it, and removing the last makes it stop.
 */
#include "engine/ui/EventTrigger.hpp"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_TYPE(engine::EventTrigger, "engine.EventTrigger", engine::Behaviour) {}

EventTrigger::EventTrigger(const EventTrigger& other) : Behaviour(other) {
    triggers.reserve(other.triggers.size());
    // Each entry is duplicated; copying the vector alone would leave both triggers sharing the
    // same callback lists.
    for (const auto& e : other.triggers)
        if (e) triggers.push_back(std::make_shared<Entry>(*e));
}

void EventTrigger::remapReferences(const CloneMap& map) {
    for (const auto& e : triggers)
        if (e) e->callback.remapReferences(map);
}

CallbackList<PointerEventData&>& EventTrigger::entry(PointerEventType type) {
    if (auto* found = find(type)) return *found;
    auto e = std::make_shared<Entry>();
    e->eventId = type;
    triggers.push_back(std::move(e));
    // The entry lives on the heap, so the returned reference stays good when the vector grows,
    // until the entry itself is released.
    return triggers.back()->callback;
}

CallbackList<PointerEventData&>* EventTrigger::find(PointerEventType type) {
    for (const auto& e : triggers)
        if (e && e->eventId == type) return &e->callback;
    return nullptr;
}

int EventTrigger::removeAll(PointerEventType type) {
    const auto before = triggers.size();
    // Null entries are swept out as well and count towards the result.
    std::erase_if(triggers, [type](const std::shared_ptr<Entry>& e) { return !e || e->eventId == type; });
    return static_cast<int>(before - triggers.size());
}

bool EventTrigger::acceptsPointerEvent(PointerEventType type) const {
    return std::any_of(triggers.begin(), triggers.end(),
                       [type](const std::shared_ptr<Entry>& e) { return e && e->eventId == type; });
}

void EventTrigger::run(PointerEventType type, PointerEventData& data) {
    // By index, holding each entry while it runs: a callback may add or remove entries.
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        // The size is read anew each turn, so a matching entry appended by a callback runs during
        // this same event.
        std::shared_ptr<Entry> e = triggers[i];
        if (e && e->eventId == type) e->callback.invoke(data);
    }
}

}  // namespace engine
