/*
 * Turns pointer events into one of four states and shows that state's colour on the target
 * graphic. The handlers adjust two counters, pointers down and pointers inside, then call
 * applyState(), which works the state out afresh from the counters and the interactable flags. The
 * state itself is not stored, so code that changes one of its inputs must call applyState()
 * afterwards.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ComponentCast.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Selectable, "engine.Selectable", engine::Behaviour) {
    t.method("setInteractable", &Selectable::setInteractable);
}

// Pointer state belongs to the original's pointers: a copy starts untouched.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other), colors(other.colors), targetGraphic(other.targetGraphic), interactable_(other.interactable_) {}

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    applyState();
}

// The walk starts at the widget's own object, and the nearest enabled group gives the answer.
bool Selectable::isInteractable() const {
    if (!interactable_) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* g = componentAs<const CanvasGroup>(c.get()); g && g->enabled())
                return g->effectiveInteractable();  // includes the groups above it
    return true;
}

// The order of the tests is the priority: a pointer both down and inside gives Pressed.
SelectionState Selectable::currentState() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (isPointerDown()) return SelectionState::Pressed;
    if (isPointerInside()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::stateColor() const {
    Color c = colors.normalColor;
    switch (currentState()) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    return c * colors.colorMultiplier;
}

void Selectable::applyState() {
    if (Graphic* g = targetGraphic.get()) g->setTint(stateColor());
}

void Selectable::onPointerDown(PointerEventData&) {
    // A count, not a flag: with two fingers down, lifting one leaves 1 and the widget stays
    // pressed.
    ++pointersDown_;
    applyState();
}

void Selectable::onPointerUp(PointerEventData&) {
    // onDisable() zeroes the count while a pointer may still be held; a late Up must not make it
    // negative.
    if (pointersDown_ > 0) --pointersDown_;
    applyState();
}

void Selectable::onPointerEnter(PointerEventData&) {
    ++pointersInside_;
    applyState();
}

void Selectable::onPointerExit(PointerEventData&) {
    if (pointersInside_ > 0) --pointersInside_;
    applyState();
}

void Selectable::onEnable() { applyState(); }

void Selectable::onDisable() {
    pointersDown_ = 0;
    pointersInside_ = 0;
    applyState();
}

void Selectable::remapReferences(const CloneMap& map) { targetGraphic = map.map(targetGraphic); }

}  // namespace engine
