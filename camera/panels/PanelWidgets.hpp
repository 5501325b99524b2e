#pragma once
#include "engine/core/Ref.hpp"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace Game {

class JoyPad;
class Joystick;
class TouchPad;

// How the on-foot panels switch their three pads. Open: the aim pad off (the
// look controls switcher turns it on while aiming), the look pad and the move
// stick on. Closed: all three off. Missing widgets are skipped.
void SwitchCharacterWidgets(const engine::Ref<JoyPad>& aim, const engine::Ref<TouchPad>& rotate,
                            const engine::Ref<Joystick>& move, bool open);

// Enables or disables a widget when it is set.
void SetWidgetEnabled(engine::Behaviour* widget, bool enabled);
// Activates or deactivates an object when it is set.
void SetObjectActive(engine::GameObject* object, bool active);

}  // namespace Game
