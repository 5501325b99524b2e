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

// The helicopter's on-screen controls. Opening switches the movement
// controls on and shows the get-out button 5 s later; closing switches them
// off. Switching either way disables the aim pad and hides the get-out
// button first. The helicopter's guns fill ReloadIndicator.
class HelicopterControlPanel : public ControlPanel {
    ENGINE_TYPE(HelicopterControlPanel)
    static constexpr float GetInAnimationLength = 5.0f;  // seconds

    // The panel that woke last; throws engine::Error("HelicopterControlPanel
    // is not initialized") when none is alive.
    static HelicopterControlPanel& Instance();

    engine::Ref<JoyPad> AimJoystick;
    engine::Ref<TouchPad> RotatePad;
    engine::Ref<Joystick> MoveJoystick;
    engine::Ref<engine::Image> ReloadIndicator;
    engine::Ref<engine::GameObject> GetOutButton;

    void OnOpen() override;
    void OnClose() override;
    void DefferedGetOutButtonActivate();

    void onWake() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void SwitchControls(bool on);

    static inline SceneInstance<HelicopterControlPanel> instance{"HelicopterControlPanel"};
};

}  // namespace Game
