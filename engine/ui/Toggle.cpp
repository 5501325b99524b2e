/*
 * Holds an on/off state that a click flips, shows it through the alpha of a graphic, and has
 * setIsOn() tell the listeners when the state really changes.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/ui/Graphic.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Toggle, "engine.Toggle", engine::Selectable) { t.method("setIsOn", &Toggle::setIsOn); }

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    // Called last, so a listener that reads isOn() finds the new state.
    onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic.get()) g->setTint(g->tint().withAlpha(isOn_ ? 1.0f : 0.0f));
}

void Toggle::onPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && isInteractable()) setIsOn(!isOn_);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    showGraphic();
}

void Toggle::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    onValueChanged.remapReferences(map);
    graphic = map.map(graphic);
}

}  // namespace engine
