/*
 * Holds the switching steps the control panels share. Each helper checks for null first, so a
 * panel may leave a widget or button unset.
 */
#include "camera/panels/PanelWidgets.hpp"

#include "camera/controls/JoyPad.hpp"
#include "camera/controls/Joystick.hpp"
#include "camera/controls/TouchPad.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game {

void SetWidgetEnabled(engine::Behaviour* widget, bool enabled) {
    if (widget) widget->setEnabled(enabled);
}

void SetObjectActive(engine::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

void SwitchCharacterWidgets(const engine::Ref<JoyPad>& aim, const engine::Ref<TouchPad>& rotate,
                            const engine::Ref<Joystick>& move, bool open) {
    // Off in both directions: opening also clears an aim pad that was left enabled.
    SetWidgetEnabled(aim.get(), false);
    SetWidgetEnabled(rotate.get(), open);
    SetWidgetEnabled(move.get(), open);
}

}  // namespace Game
