#pragma once
#include "camera/panels/ControlsType.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/PanelAnimator.hpp"

namespace Game {

// Base of every set of on-screen controls. A panel registers with the
// controls panel manager under its ControlsType; the manager shows one panel
// at a time and calls OnClose on the one it hides and OnOpen on the one it
// shows, which switch the panel's widgets off and on.
class ControlPanel : public engine::Behaviour {
    ENGINE_TYPE(ControlPanel)

    Game::ControlsType ControlsType = Game::ControlsType::None;

    virtual void OnOpen() {}
    virtual void OnClose() {}

    Game::ControlsType GetPanelType() const { return ControlsType; }
    // The open/close flags of the panel's own object, looked up on first use;
    // null when the object has none.
    engine::PanelAnimator* GetPanelAnimator();

    void remapReferences(const engine::CloneMap& map) override { panelAnimator = map.map(panelAnimator); }

private:
    engine::Ref<engine::PanelAnimator> panelAnimator;
};

}  // namespace Game
