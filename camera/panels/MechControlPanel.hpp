#pragma once
#include "camera/controls/JoyPad.hpp"
#include "camera/controls/Joystick.hpp"
#include "camera/controls/TouchPad.hpp"
#include "camera/panels/ControlPanel.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace Game {

// The mech controls. Opening disables the aim pad, enables the look pad and
// the move stick, and shows the get-out button GetInAnimationLength seconds
// later (a delayed call of DefferedGetOutButtonActivate, which closing does
// not cancel). Closing disables the three pads and hides the get-out and
// side-rotation buttons. The big-foot mech shows the side-rotation buttons
// when its driving logic starts.
class MechControlPanel : public ControlPanel {
    ENGINE_TYPE(MechControlPanel)

    // The panel that woke last; throws engine::Error("MechControlPanel is not
    // initialized") when none is alive.
    static MechControlPanel& Instance();

    engine::Ref<JoyPad> AimJoystick;
    engine::Ref<TouchPad> RotatePad;
    engine::Ref<Joystick> MoveJoystick;
    engine::Ref<engine::Image> ReloadIndicator;
    engine::Ref<engine::GameObject> GetOutButton;
    engine::Ref<engine::GameObject> RotateRight;
    engine::Ref<engine::GameObject> RotateLeft;
    bool isBigFoot = false;             // not read
    float GetInAnimationLength = 0.0f;  // seconds

    void OnOpen() override;
    void OnClose() override;
    void DefferedGetOutButtonActivate();
    // Shows RotateLeft and RotateRight.
    void EnableToSideRotationButtons();

    void onWake() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    static inline SceneInstance<MechControlPanel> instance{"MechControlPanel"};
};

}  // namespace Game
