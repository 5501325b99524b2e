#pragma once

namespace Vantrel::CustomizableUI {

// The kinds of interface element a colour pack gives a colour to.
enum class CUIElementType : int {
    AdditionalElement = -1,
    Background = 0,
    Mask = 1,
    Texture = 2,
    Gradient = 3,
    Contour = 4,
    Text = 5,
    TextBackground = 6,
    Slider = 7,
    SliderBackground = 8,
    SliderHandle = 9,
    Icon = 10,
    IconBackground = 11,
    AlternativeText = 12,
    AlternativeTextBackground = 13,
    AlternativeIcon = 14,
    AlternativeIconBackground = 15,
};

}  // namespace Vantrel::CustomizableUI
