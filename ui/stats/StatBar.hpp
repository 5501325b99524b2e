#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Color.hpp"
#include "player/stats/CharacterStatDisplay.hpp"
#include "ui/palette/PaletteColor.hpp"

namespace engine {
class Animator;
class Image;
class Slider;
}  // namespace engine

namespace Game {

// A stat shown as a slider bar that can blink: the fill is current / max
// (times fillAmountPercent), and a change made through the stat blinks it.
// A blink asked for while the bar is hidden plays when it is shown again.
class StatBar : public CharacterStatDisplay {
    ENGINE_TYPE(StatBar)

    bool DoSetColor = false;
    Vantrel::CustomizableUI::PaletteColor BarColor;
    float fillAmountPercent = 1.0f;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Slider> slider;
    bool DoBlink = true;
    engine::Ref<engine::Animator> BlinkingAnimator;
    engine::Ref<engine::Image> blinkingImage;
    bool delayedBlink = false;
    float dx = 0.0f;

    StatBar() = default;
    StatBar(const StatBar&) = default;

    // The bar's own slider, taken on first use; without one it logs
    // "Can't find Slider", disables itself and gives nullptr.
    engine::Slider* Slider();

    void UpdateDisplayValue() override;
    void OnChanged(float amount) override;
    // Plays the blink; with DoSetColor the blinking image takes the colour
    // (alpha 0: the animation raises it). Hidden: remembered for the next enable.
    void Blink(engine::Color color);
    void BlinkRed() { Blink({1.0f, 0.0f, 0.0f, 1.0f}); }
    void BlinkGreen() { Blink({0.0f, 1.0f, 0.0f, 1.0f}); }

    void onWake() override;
    void onEnable() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
