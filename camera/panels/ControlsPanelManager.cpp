/*
 * Keeps the table of control panels and moves the screen from one to another. Waking fills the
 * table and finds the initial panel through the chain of menu switchers; after that SwitchPanel
 * closes the active panel, has the MenuPanelManager open the next and remembers it in activePanel.
 * The table is built from the object tree, so SetUpPanels has to run before a type can be looked
 * up.
 */
#include "camera/panels/ControlsPanelManager.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "camera/panels/SubPanel.hpp"
#include "camera/panels/SubPanelsController.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "ui/MenuPanelManager.hpp"

ENGINE_REGISTER_TYPE(Game::ControlsPanelManager, "Game.ControlsPanelManager", engine::Behaviour) {}

namespace Game {

engine::Ref<ControlsPanelManager> ControlsPanelManager::instance;

ControlsPanelManager* ControlsPanelManager::Instance() {
    if (ControlsPanelManager* known = instance.get()) return known;
    engine::Engine* engine = engine::Engine::currentOrNull();
    if (!engine) return nullptr;
    if (engine::GameObject* object = engine->world().find(ScenePath)) {
        if (auto* manager = object->get<ControlsPanelManager>()) {
            // Keeping the found manager spares later calls the search by path until it is gone.
            instance = engine::Ref<ControlsPanelManager>(manager);
            return manager;
        }
    }
    return nullptr;
}

void ControlsPanelManager::remapReferences(const engine::CloneMap& map) {
    activePanel = map.map(activePanel);
    panelManager = map.map(panelManager);
    // The types are plain keys and stay as they are; only the references are mapped.
    for (auto& [type, panel] : panels) panel = map.map(panel);
}

MenuPanelManager* ControlsPanelManager::PanelManager() {
    if (!panelManager) panelManager = engine::Ref<MenuPanelManager>(get<MenuPanelManager>());
    return panelManager.get();
}

void ControlsPanelManager::onWake() {
    instance = engine::Ref<ControlsPanelManager>(this);
    SetUpPanels();
    // This search either returns a panel or throws, so initial needs no null check. A throw leaves
    // activePanel unset.
    ControlPanel* initial = GetControlPanel(PanelManager());
    activePanel = engine::Ref<ControlPanel>(initial);
    initial->OnOpen();
}

void ControlsPanelManager::SetUpPanels() {
    panels.clear();
    for (ControlPanel* panel : gameObject().getAllInChildren<ControlPanel>(true)) {
        if (dynamic_cast<SubPanel*>(panel)) continue;
        const auto [it, added] = panels.emplace(panel->GetPanelType(), engine::Ref<ControlPanel>(panel));
        // emplace does not overwrite, so the first panel of a type is still in the table when the
        // error is raised.
        if (!added)
            throw engine::Error("An item with the same key has already been added. Key: " +
                                ControlsTypeName(panel->GetPanelType()));
    }
}

ControlPanel* ControlsPanelManager::RegisteredPanel(Game::ControlsType type) const {
    const auto it = panels.find(type);
    return it == panels.end() ? nullptr : it->second.get();
}

void ControlsPanelManager::SwitchPanel(Game::ControlsType type) {
    const auto it = panels.find(type);
    if (it == panels.end())
        throw engine::Error("The given key '" + ControlsTypeName(type) + "' was not present in the dictionary.");
    ControlPanel* next = it->second.get();
    // Returning before OnClose keeps a repeated request from switching the active panel's widgets
    // off and on.
    if (!next || next == activePanel.get()) return;

    if (ControlPanel* current = activePanel.get()) current->OnClose();
    // Without a switcher the error is logged and the change still goes on: the new panel gets
    // OnOpen and becomes the active one.
    if (MenuPanelManager* switcher = PanelManager()) switcher->OpenPanelNoAds(next->GetPanelAnimator());
    else engine::log::error("ControlsPanelManager: there is no MenuPanelManager beside it to open the panel", this);
    next->OnOpen();
    // Set last, so ActivePanel() still gives the old panel while OnClose and OnOpen run.
    activePanel = engine::Ref<ControlPanel>(next);
}

void ControlsPanelManager::SwitchSubPanel(Game::ControlsType type, int index) {
    SwitchPanel(type);
    // Runs even when SwitchPanel had nothing to do. With the character panel already active, index
    // 1 changes just its sub-panel.
    if (auto* set = dynamic_cast<SubPanelsController*>(activePanel.get())) set->OnOpen(index);
}

engine::Transform* ControlsPanelManager::GetControlPanel(Game::ControlsType type) {
    // Rebuilding the table picks up panels added since waking, but it can also raise the
    // duplicate-type error. activePanel is not touched.
    SetUpPanels();
    if (ControlPanel* panel = RegisteredPanel(type)) return &panel->transform();
    engine::log::error("ControlsPanelManager: no control panel is registered for " + ControlsTypeName(type), this);
    return nullptr;
}

ControlPanel* ControlsPanelManager::GetControlPanel(MenuPanelManager* switcher) {
    engine::GameObject* at = switcher ? &switcher->gameObject() : &gameObject();
    // Holds the objects already passed, starting with the first switcher's own, so that a loop of
    // switchers ends in the error below.
    std::vector<const engine::GameObject*> visited{at};
    while (switcher && switcher->FirstOpen) {
        engine::GameObject& object = switcher->FirstOpen->gameObject();
        // A ControlPanel wins over a switcher on the same object. If the first switcher opens A,
        // which has just a switcher, and A's opens B, which has a ControlPanel, the result is B's
        // panel.
        if (ControlPanel* panel = object.get<ControlPanel>()) return panel;
        // Moves along with the search so that the error names the object where it stopped.
        at = &object;
        // Switchers that lead back to one already seen never reach a panel.
        if (std::find(visited.begin(), visited.end(), &object) != visited.end()) break;
        visited.push_back(&object);
        switcher = object.get<MenuPanelManager>();
    }
    engine::log::error(
        "ControlsPanelManager: check " + std::string(at->name()) + " for a ControlPanel or MenuPanelManager component",
        at);
    throw engine::Error("Can't find ControlPanel component or MenuPanelManager");
}

}  // namespace Game
