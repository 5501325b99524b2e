#pragma once
#include <vector>

#include "camera/controls/Joystick.hpp"
#include "camera/panels/ControlPanel.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game {

class ControlButtonManager;

// The bicycle controls: its sticks and the lean buttons' axis manager.
// Opening enables them and shows the get-out button GetInAnimationLength
// seconds later (a delayed call of DefferedGetOutButtonActivate, which
// closing does not cancel); closing disables them and hides the button.
class BikeControlPanel : public ControlPanel {
    ENGINE_TYPE(BikeControlPanel)

    std::vector<engine::Ref<Joystick>> Joysticks;
    engine::Ref<ControlButtonManager> ButtonManager;
    engine::Ref<engine::GameObject> GetOutButton;
    float GetInAnimationLength = 0.0f;  // seconds

    void OnOpen() override;
    void OnClose() override;
    // Shows the get-out button.
    void DefferedGetOutButtonActivate();

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
