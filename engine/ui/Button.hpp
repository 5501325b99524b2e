#pragma once
#include "engine/event/CallbackList.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

// A push button: clicking it (a press and release on it that no drag took
// over) calls onClick while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE(Button)
    // Scene-wired entries first, then the listeners added at run time.
    CallbackList<> onClick;

    // Clicks from code: calls onClick when the button is active, enabled and
    // interactable; returns whether it did.
    bool click();

    void onPointerClick(PointerEventData& data) override;
    void remapReferences(const CloneMap& map) override;
};

}  // namespace engine
