#pragma once
#include <string_view>

#include "camera/panels/ControlsType.hpp"
#include "engine/scene/Behaviour.hpp"
#include "vehicles/VehicleType.hpp"

namespace Game {

// The game's one reader of the on-screen controls and the one switch of
// which control panel is shown. The reads pass the name to the engine's
// virtual input layer unchanged; a name nothing registered reads 0 and not
// pressed. Used only through its static operations.
class Controls : public engine::Behaviour {
    ENGINE_TYPE(Controls)

    // The named virtual axis's value.
    static float GetAxis(std::string_view name);
    // The named virtual button is held / went down this frame / went up this frame.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // Shows the panel of `type` (ControlsPanelManager::SwitchPanel); with no
    // manager in the scene, an error log and nothing else.
    static void SetControlsByType(ControlsType type);
    // Shows the panel of the vehicle's kind: Car -> Car, Motorbike -> Moto,
    // Bicycle -> Bike, Tank -> Tank, Copter -> Copter, Aircraft -> Aircraft,
    // Mech -> Mech; any other kind leaves the panel as it is.
    static void SetControlsByVehicle(VehicleType type);
    // Shows the panel of `type` and then its sub-panel `index`.
    static void SetControlsSubPanel(ControlsType type, int index);

    // The controls type of a vehicle kind, or ControlsType::None for the kinds without a panel.
    static ControlsType ControlsTypeForVehicle(VehicleType type);
};

}  // namespace Game
