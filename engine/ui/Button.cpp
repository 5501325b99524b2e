/*
 * Pointer clicks and clicks from code both go through click(), so the same active, enabled and
 * interactable test guards onClick on either path.
 */
#include "engine/ui/Button.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Button, "engine.Button", engine::Selectable) { t.method("click", &Button::click); }

bool Button::click() {
    if (!isActiveAndEnabled() || !isInteractable()) return false;
    onClick.invoke();
    return true;
}

void Button::onPointerClick(PointerEventData&) { click(); }

void Button::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    onClick.remapReferences(map);
}

}  // namespace engine
