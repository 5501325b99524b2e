#pragma once
#include "camera/controls/JoyPad.hpp"
#include "camera/controls/Joystick.hpp"
#include "camera/controls/TouchPad.hpp"
#include "camera/panels/ControlPanel.hpp"
#include "engine/core/Ref.hpp"

namespace Game {

// The character controls in super flight: the same three pads as on foot.
// Opening enables the look pad and the move stick and disables the aim pad;
// closing disables all three.
class CharacterFlyControlPanel : public ControlPanel {
    ENGINE_TYPE(CharacterFlyControlPanel)

    engine::Ref<JoyPad> AimJoystick;
    engine::Ref<TouchPad> RotatePad;
    engine::Ref<Joystick> MoveJoystick;

    void OnOpen() override;
    void OnClose() override;

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
