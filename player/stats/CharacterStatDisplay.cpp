/*
 * Keeps a stat's current value inside its maximum and redraws the widget each time the current
 * value is set. With DoSlowUpdate on, waking also starts a repeating call that finds SlowUpdate by
 * the name registered here.
 */
#include "player/stats/CharacterStatDisplay.hpp"

#include <algorithm>

ENGINE_REGISTER_TYPE(Game::CharacterStatDisplay, "Game.CharacterStatDisplay", engine::Behaviour) {
    t.method("SlowUpdate", &Game::CharacterStatDisplay::SlowUpdate);
}

namespace Game {

float CharacterStatDisplay::clampToMax(float value) const {
    // Written as a negation so that a NaN maximum also returns the value unchanged.
    if (!(max > 0.0f)) return value;
    return std::clamp(value, 0.0f, max);
}

void CharacterStatDisplay::Setup(float maxValue, float currentValue) {
    if (maxValue > 0.0f) max = maxValue;
    current = clampToMax(currentValue);
    UpdateDisplayValue();
}

void CharacterStatDisplay::SetMax(float value) {
    if (value > 0.0f) max = value;
}

void CharacterStatDisplay::SetCurrent(float value) {
    current = clampToMax(value);
    UpdateDisplayValue();
}

void CharacterStatDisplay::onWake() {
    if (DoSlowUpdate) callRepeating("SlowUpdate", SlowUpdateRate, SlowUpdateRate);
}

}  // namespace Game
