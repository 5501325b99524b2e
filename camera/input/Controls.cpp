/*
 * Forwards control reads to the engine's input and panel changes to the ControlsPanelManager,
 * keeping no state of its own. The reads fall back to neutral values when there is no current
 * engine, while the panel calls log an error when the manager is absent. Vehicle kinds are first
 * mapped to a controls type and then take the same path as a direct type request.
 */
#include "camera/input/Controls.hpp"

#include "camera/panels/ControlsPanelManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"

ENGINE_REGISTER_TYPE(Game::Controls, "Game.Controls", engine::Behaviour) {}

namespace Game {
namespace {

engine::Input* CurrentInput() {
    // The engine is looked up on each read and never cached, so a read with no current engine
    // yields 0 or false.
    engine::Engine* engine = engine::Engine::currentOrNull();
    return engine ? &engine->input() : nullptr;
}

ControlsPanelManager* RequireManager() {
    // Callers test the result: null means the error is already logged and they have nothing to do.
    ControlsPanelManager* manager = ControlsPanelManager::Instance();
    if (!manager) engine::log::error("Controls: there is no ControlsPanelManager in the scene");
    return manager;
}

}  // namespace

float Controls::GetAxis(std::string_view name) {
    const engine::Input* input = CurrentInput();
    return input ? input->getAxis(name) : 0.0f;
}

bool Controls::GetButton(std::string_view name) {
    const engine::Input* input = CurrentInput();
    return input && input->getButton(name);
}

bool Controls::GetButtonDown(std::string_view name) {
    const engine::Input* input = CurrentInput();
    return input && input->getButtonDown(name);
}

bool Controls::GetButtonUp(std::string_view name) {
    const engine::Input* input = CurrentInput();
    return input && input->getButtonUp(name);
}

void Controls::SetControlsByType(ControlsType type) {
    if (ControlsPanelManager* manager = RequireManager()) manager->SwitchPanel(type);
}

ControlsType Controls::ControlsTypeForVehicle(VehicleType type) {
    switch (type) {
        case VehicleType::Car: return ControlsType::Car;
        case VehicleType::Motorbike: return ControlsType::Moto;
        case VehicleType::Bicycle: return ControlsType::Bike;
        case VehicleType::Tank: return ControlsType::Tank;
        case VehicleType::Copter: return ControlsType::Copter;
        case VehicleType::Aircraft: return ControlsType::Aircraft;
        case VehicleType::Mech: return ControlsType::Mech;
        default: return ControlsType::None;
    }
}

void Controls::SetControlsByVehicle(VehicleType type) {
    const ControlsType controls = ControlsTypeForVehicle(type);
    // None means the kind has no panel, so the current one stays; a direct SetControlsByType(None)
    // would still reach the manager.
    if (controls != ControlsType::None) SetControlsByType(controls);
}

void Controls::SetControlsSubPanel(ControlsType type, int index) {
    if (ControlsPanelManager* manager = RequireManager()) manager->SwitchSubPanel(type, index);
}

}  // namespace Game
