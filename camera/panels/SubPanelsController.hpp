#pragma once
#include <vector>

#include "camera/panels/ControlPanel.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game {

// A control panel made of sub-panels shown one at a time by index (the
// character panel: 0 on the ground, 1 in super flight). The index survives
// panel switches, so coming back shows the sub-panel last chosen.
class SubPanelsController : public ControlPanel {
    ENGINE_TYPE(SubPanelsController)

    std::vector<engine::Ref<engine::GameObject>> ControlPanels;  // the sub-panels, by index
    int IndexForFirstPanel = 0;                                  // not read
    int currentPanelIndex = 0;

    // Opening the controller itself changes nothing; the sub-panel is chosen by index.
    void OnOpen() override {}
    // Shows sub-panel `index`: hides the current one (its ControlPanel gets
    // OnClose), shows the new one (OnOpen). The current index, or one outside
    // [0, ControlPanels.size()), changes nothing.
    void OnOpen(int index);
    // Does nothing.
    void OnOpen(Game::ControlsType type);
    // Calls OnOpen (open) or OnClose of the ControlPanel on `panel`, if it has one.
    static void CheckControlPanel(engine::GameObject* panel, bool open);

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
