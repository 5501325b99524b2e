/*
 * Drives the gauge of a spying quest: SetValue moves the slider and fires the blink on each call
 * near a limit, but rewrites the percent text only when the whole number changes. Widgets whose
 * reference is empty are skipped.
 */
#include "quests/spying/SpyingSlider.hpp"

#include <cmath>
#include <string>

#include "engine/animation/Animator.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace Game {

namespace {

// Below 10 % or above 90 % of the band the player is about to lose the car.
constexpr float kNearLimitLow = 0.1f;
constexpr float kNearLimitHigh = 0.9f;

}  // namespace

void SpyingSlider::SetValue(float value, float complete) {
    if (engine::Slider* gauge = slider.get()) gauge->setValue(value);
    if (value < kNearLimitLow || value > kNearLimitHigh) {
        if (engine::Animator* blink = blinker.get()) blink->setTrigger("Blink");
    }
    const float percent = complete * 100.0f;
    // A non-finite share has no defined conversion to int, so it leaves the text alone. Otherwise
    // the fraction is cut: 0.457 gives 45.7 and shows 45%.
    if (!std::isfinite(percent)) return;
    const int p = static_cast<int>(percent);
    if (p == percentOfCompleteness) return;
    percentOfCompleteness = p;
    if (engine::Text* text = percentTextComponent.get()) text->setText(std::to_string(p) + "%");
}

void SpyingSlider::Show(bool visible) { gameObject().setActive(visible); }

void SpyingSlider::remapReferences(const engine::CloneMap& map) {
    slider = map.map(slider);
    blinker = map.map(blinker);
    percentTextComponent = map.map(percentTextComponent);
}

}  // namespace Game
