#pragma once
#include <map>
#include <string_view>

#include "camera/panels/ControlPanel.hpp"
#include "camera/panels/ControlsType.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Transform;
}

namespace Game {

class MenuPanelManager;

// Shows exactly one control panel at a time, chosen by ControlsType. It lives
// on the interface object "UI/Canvas/Game/Controls" beside that object's menu
// panel switcher; the panels are its descendants.
//
// When it wakes it registers the panels (SetUpPanels) and opens the initial
// one: the panel found by following the menu panel switchers' first-open
// panels down from its own object.
class ControlsPanelManager : public engine::Behaviour {
    ENGINE_TYPE(ControlsPanelManager)
    static constexpr std::string_view ScenePath = "UI/Canvas/Game/Controls";

    // The manager: the one that woke last while alive, else the one on the
    // object at ScenePath; null when there is none.
    static ControlsPanelManager* Instance();

    // Registers every ControlPanel among the descendants (inactive ones
    // included) under its type, except sub-panels. Two panels of one type
    // raise engine::Error("An item with the same key has already been added.
    // Key: <type>"), leaving the panels registered before it.
    void SetUpPanels();
    // Shows the panel of `type`: OnClose of the active panel, the menu panel
    // switcher opens the new panel's object, OnOpen of the new panel. Nothing
    // when that panel is active already or no longer exists. A type without a
    // panel raises engine::Error("The given key '<type>' was not present in
    // the dictionary.") and the active panel stays.
    void SwitchPanel(Game::ControlsType type);
    // SwitchPanel(type), then, when the active panel is a sub-panel set, its sub-panel `index`.
    void SwitchSubPanel(Game::ControlsType type, int index);
    // Registers the panels again and returns the transform of the panel of
    // `type`; null (with an error log) when there is none.
    engine::Transform* GetControlPanel(Game::ControlsType type);
    // The initial-panel search starting at `panelManager`: the ControlPanel on
    // its first-open panel's object, else the same search from that object's
    // own switcher. A switcher without a first-open panel, or an object with
    // neither component, logs an error naming the object and raises
    // engine::Error("Can't find ControlPanel component or MenuPanelManager").
    ControlPanel* GetControlPanel(MenuPanelManager* panelManager);

    ControlPanel* ActivePanel() const { return activePanel.get(); }
    // The registered panel of `type`, or null.
    ControlPanel* RegisteredPanel(Game::ControlsType type) const;
    int RegisteredPanelCount() const { return static_cast<int>(panels.size()); }

    void onWake() override;

    void remapReferences(const engine::CloneMap& map) override;

private:
    MenuPanelManager* PanelManager();

    static engine::Ref<ControlsPanelManager> instance;
    engine::Ref<ControlPanel> activePanel;
    std::map<Game::ControlsType, engine::Ref<ControlPanel>> panels;
    engine::Ref<MenuPanelManager> panelManager;
};

}  // namespace Game
