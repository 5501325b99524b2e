#pragma once
#include "camera/panels/ControlPanel.hpp"

namespace Game {

// The car controls: opening enables every Joystick and JoyPad among the
// panel's descendants (inactive ones included), closing disables them.
class CarControlPanel : public ControlPanel {
    ENGINE_TYPE(CarControlPanel)

    void OnOpen() override;
    void OnClose() override;

private:
    void SwitchSticks(bool enabled);
};

}  // namespace Game
