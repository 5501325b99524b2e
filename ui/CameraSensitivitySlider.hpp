#pragma once

namespace Game {

// The camera-sensitivity setting of the settings screen.
//
// Here: the live sensitivity that the camera modes multiply their rotation
// input by. It starts at 1, the stored setting's default.
class CameraSensitivitySlider {
public:
    static inline float sensitivityValue = 1.0f;

    static float GetSensitivityValue() { return sensitivityValue; }
    static void SetSensitivityValue(float value) { sensitivityValue = value; }
};

}  // namespace Game
