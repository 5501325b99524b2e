#pragma once
#include "engine/scene/Behaviour.hpp"

namespace Game {

// Deactivates its own object timeDelay seconds (scaled) after each enabling.
class TurnOffIn10sec : public engine::Behaviour {
public:
    float timeDelay = 5.0f;
    bool isTimerOn = false;
    // Seconds left.
    float timer = 0.0f;

    void onEnable() override;
    void onUpdate() override;
};

}  // namespace Game
