/*
 * Turns a control set's type into text, which the controls panel manager puts into its error
 * messages.
 */
#include "camera/panels/ControlsType.hpp"

namespace Game {

std::string ControlsTypeName(ControlsType type) {
    // There is no default case, so a compiler can warn when a member of the enumeration has no
    // name here.
    switch (type) {
        case ControlsType::None: return "None";
        case ControlsType::Any: return "Any";
        case ControlsType::Character: return "Character";
        case ControlsType::OnFoot: return "OnFoot";
        case ControlsType::OnFly: return "OnFly";
        case ControlsType::Car: return "Car";
        case ControlsType::Tank: return "Tank";
        case ControlsType::Moto: return "Moto";
        case ControlsType::Bike: return "Bike";
        case ControlsType::Boat: return "Boat";
        case ControlsType::Copter: return "Copter";
        case ControlsType::Aircraft: return "Aircraft";
        case ControlsType::Mech: return "Mech";
        case ControlsType::CharacterIndoor: return "CharacterIndoor";
    }
    // Reached by values without a case: 20 cast to ControlsType gives "20".
    return std::to_string(static_cast<int>(type));
}

}  // namespace Game
