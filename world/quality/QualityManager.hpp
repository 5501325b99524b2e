#pragma once

namespace Game {

// The quality settings of the device.
//
// Here: the stored population limit of pedestrians, which the kill combos
// read. The presets, the far clip plane, the vehicle limit, the setters and
// the custom-settings flag are still to come.
class QualityManager {
public:
    static constexpr const char* MaxCountPedestriansKey = "MaxCountPedestrians";
    static constexpr int DefaultCountPedestrians = 5;

    // The stored pedestrian limit of the quality level ("MaxCountPedestrians",
    // 5 when nothing is stored).
    static int CountPedestrians();
};

}  // namespace Game
