#pragma once
#include "camera/panels/ControlPanel.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace Game {

// The tank controls. Opening shows the get-out button GetInAnimationLength
// seconds later (a delayed call of DefferedGetOutButtonActivate, which
// closing does not cancel); closing hides it. The tank's gun fills
// ReloadIndicator.
class TankControlPanel : public ControlPanel {
    ENGINE_TYPE(TankControlPanel)

    // The panel that woke last; throws engine::Error("TankControlPanel is not
    // initialized") when none is alive.
    static TankControlPanel& Instance();

    engine::Ref<engine::Image> ReloadIndicator;
    engine::Ref<engine::GameObject> GetOutButton;
    float GetInAnimationLength = 0.0f;  // seconds

    void OnOpen() override;
    void OnClose() override;
    void DefferedGetOutButtonActivate();

    void onWake() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    static inline SceneInstance<TankControlPanel> instance{"TankControlPanel"};
};

}  // namespace Game
