#pragma once
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// Base of the on-screen widgets that show a stat's current value against its
// maximum (bars, numbers, world-space bars). A derived widget draws in
// UpdateDisplayValue and reacts to hits in OnChanged.
class CharacterStatDisplay : public engine::Behaviour {
    ENGINE_TYPE(CharacterStatDisplay)

    float current = 0.0f;
    float max = 100.0f;
    // When set, the widget redraws itself every SlowUpdateRate seconds.
    bool DoSlowUpdate = false;
    float SlowUpdateRate = 0.5f;

    // Takes max when it is above 0, then current clamped to [0, max]
    // (unclamped while max is not positive), then redraws.
    void Setup(float maxValue, float currentValue);
    // Takes the value when it is above 0; nothing is redrawn.
    void SetMax(float value);
    // Takes the value clamped to [0, max] (unclamped while max is not positive), then redraws.
    void SetCurrent(float value);
    // The periodic redraw.
    void SlowUpdate() { UpdateDisplayValue(); }

    // Draws current against max.
    virtual void UpdateDisplayValue() = 0;
    // A change made through CharacterStat::Change (a hit, a pickup).
    virtual void OnChanged(float amount) = 0;

    void onWake() override;

protected:
    CharacterStatDisplay() = default;
    CharacterStatDisplay(const CharacterStatDisplay&) = default;

private:
    float clampToMax(float value) const;
};

}  // namespace Game
