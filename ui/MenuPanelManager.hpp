#pragma once
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/PanelAnimator.hpp"

namespace Game {

// Switches between full-screen panels, one shown at a time. Each panel is a
// scene object whose PanelAnimator carries the bool "Open".
class MenuPanelManager : public engine::Behaviour {
    ENGINE_TYPE(MenuPanelManager)
    static constexpr std::string_view AnimKey = "Open";

    // The panel opened on the manager's first frame (when none is current yet).
    engine::Ref<engine::PanelAnimator> FirstOpen;

    // Switches to `panel` at once, without an advertisement: nothing when it
    // is current already; otherwise the current panel's "Open" goes false
    // (when its animator is active and enabled) and its object is deactivated,
    // the new panel's object is activated and its "Open" set true (likewise),
    // it becomes current, and the manager's own audio source, when active and
    // enabled, plays the click sound. A null panel is refused with an error log.
    void OpenPanelNoAds(engine::PanelAnimator* panel);
    // The current panel, or null.
    engine::PanelAnimator* GetCurrentPanel() const { return currentPanelAnimator.get(); }

    void onStart() override;

    void remapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::PanelAnimator> currentPanelAnimator;
};

}  // namespace Game
