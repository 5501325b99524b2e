#pragma once
#include "camera/panels/ControlPanel.hpp"

namespace Game {

// Base of the panels that live inside a sub-panel set; the controls panel
// manager never registers them (their SubPanelsController switches them).
class SubPanel : public ControlPanel {
    ENGINE_TYPE(SubPanel)
};

}  // namespace Game
