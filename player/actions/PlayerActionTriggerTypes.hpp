#pragma once

namespace Game {

// The moments at which the vehicle side pulls the hero's action triggers.
enum class PlayerActionTriggerTypes : int {
    Default = 0,
    OnVehicleEnterStart = 1,
    OnVehicleEnterEnd = 2,
    OnVehicleExitStart = 3,
    OnVehicleExitEnd = 4,
};

}  // namespace Game
