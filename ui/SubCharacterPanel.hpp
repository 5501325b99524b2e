#pragma once
#include "camera/controls/JoyPad.hpp"
#include "camera/controls/Joystick.hpp"
#include "camera/controls/TouchPad.hpp"
#include "camera/panels/SubPanel.hpp"
#include "engine/core/Ref.hpp"

namespace Game {

// A sub-panel of the character controls (on the ground or in super flight).
// Opening disables its aim pad and enables its look pad and move stick;
// closing disables all three.
class SubCharacterPanel : public SubPanel {
    ENGINE_TYPE(SubCharacterPanel)

    engine::Ref<JoyPad> AimJoystick;
    engine::Ref<TouchPad> RotatePad;
    engine::Ref<Joystick> MoveJoystick;

    void OnOpen() override;
    void OnClose() override;

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
