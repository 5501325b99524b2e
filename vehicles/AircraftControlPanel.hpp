#pragma once
#include "camera/controls/Joystick.hpp"
#include "camera/panels/ControlPanel.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Slider.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace Game {

// The aircraft's on-screen controls: the move stick and the throttle slider.
// Opening switches the stick on and shows the get-out button 5 s later;
// closing switches the stick off. Switching either way hides the get-out
// button first.
class AircraftControlPanel : public ControlPanel {
    ENGINE_TYPE(AircraftControlPanel)
    static constexpr float GetInAnimationLength = 5.0f;  // seconds

    // The panel that woke last; throws engine::Error("AircraftControlPanel is
    // not initialized") when none is alive.
    static AircraftControlPanel& Instance();

    engine::Ref<Joystick> MoveJoystick;
    engine::Ref<engine::GameObject> GetOutButton;
    engine::Ref<engine::Slider> AircraftSpeedSlider;  // the throttle

    void OnOpen() override;
    void OnClose() override;
    void DefferedGetOutButtonActivate();

    void onWake() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void SwitchControls(bool on);

    static inline SceneInstance<AircraftControlPanel> instance{"AircraftControlPanel"};
};

}  // namespace Game
