/*
 * Turns a stat's current and max into a slider value and runs a blink animation on the same bar.
 * Waking finds the animator and the image on the animator's object; Blink does nothing unless it
 * has both. A blink asked for while the bar is inactive or disabled leaves its colour on the image
 * and sets a flag, and the next enable replays it from there.
 */
#include "ui/stats/StatBar.hpp"

#include <algorithm>

#include "engine/animation/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"

ENGINE_REGISTER_TYPE(Game::StatBar, "Game.StatBar", Game::CharacterStatDisplay) {
    t.method("BlinkRed", &Game::StatBar::BlinkRed);
    t.method("BlinkGreen", &Game::StatBar::BlinkGreen);
}

namespace Game {

engine::Slider* StatBar::Slider() {
    if (!slider) {
        slider = engine::Ref<engine::Slider>(gameObject().get<engine::Slider>());
        if (!slider) {
            engine::log::error("Can't find Slider", this);
            setEnabled(false);
        }
    }
    return slider.get();
}

void StatBar::UpdateDisplayValue() {
    // A max of 0 gives an empty bar instead of a division by zero. With current 30, max 40 and
    // fillAmountPercent 0.5, dx is 0.75 and the slider gets 0.375.
    dx = max != 0.0f ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f;
    if (engine::Slider* s = Slider()) s->setValue(fillAmountPercent * dx);
}

void StatBar::OnChanged(float) {
    if (DoBlink) Blink(BarColor);
}

void StatBar::Blink(engine::Color color) {
    if (!BlinkingAnimator || !blinkingImage) return;
    if (DoSetColor) blinkingImage->setColor({color.r, color.g, color.b, 0.0f});
    if (gameObject().activeInHierarchy() && enabled()) BlinkingAnimator->setTrigger("Blink");
    else delayedBlink = true;
}

void StatBar::onWake() {
    if (DoSetColor) {
        // Read directly and not through Slider(), which would disable the whole bar when there is
        // no slider; here only the colouring is given up.
        engine::Slider* s = gameObject().get<engine::Slider>();
        engine::RectTransform* fill = s ? s->fillRect.get() : nullptr;
        if (!fill) {
            engine::log::error("Can't set the color because fillRect is null", this);
        } else if (engine::Image* image = fill->gameObject().get<engine::Image>()) {
            fillImage = engine::Ref<engine::Image>(image);
            image->setColor(BarColor);
        } else {
            engine::log::error("Can't set the color because can't find Image", this);
        }
    }
    if (!BlinkingAnimator)
        BlinkingAnimator = engine::Ref<engine::Animator>(gameObject().getInChildren<engine::Animator>(true));
    if (!BlinkingAnimator) {
        engine::log::error("Can't find blinkingAnimator", this);
    } else {
        // A blink asked for while the bar was hidden is set when the bar is
        // shown again, before the animator's own enable; an animator that
        // reset itself on enable would drop it.
        BlinkingAnimator->setKeepStateOnDisable(true);
        blinkingImage = engine::Ref<engine::Image>(BlinkingAnimator->gameObject().get<engine::Image>());
        if (!blinkingImage) engine::log::error("Can't find blinkingImage", this);
    }
    CharacterStatDisplay::onWake();
}

void StatBar::onEnable() {
    if (!delayedBlink) return;
    // Cleared before the call, since Blink sets the flag again if it still can't play.
    delayedBlink = false;
    // With DoSetColor the image still holds the requested colour, so handing it back repeats the
    // same blink.
    if (blinkingImage) Blink(blinkingImage->color());
}

void StatBar::remapReferences(const engine::CloneMap& map) {
    fillImage = map.map(fillImage);
    slider = map.map(slider);
    BlinkingAnimator = map.map(BlinkingAnimator);
    blinkingImage = map.map(blinkingImage);
}

}  // namespace Game
