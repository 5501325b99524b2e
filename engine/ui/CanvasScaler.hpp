#pragma once
#include <cstdint>

#include "engine/math/Vec2.hpp"
#include "engine/render/Screen.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

// How a canvas scaler picks the canvas's scale factor.
enum class ScaleMode : std::uint8_t {
    ConstantPixelSize,     // scaleFactor as set
    ScaleWithScreenSize,   // relative to referenceResolution
    ConstantPhysicalSize,  // from the screen's dots per inch
};

// ScaleWithScreenSize: how width and height are weighed against the reference.
enum class ScreenMatchMode : std::uint8_t {
    MatchWidthOrHeight,  // log-blend of the two ratios by matchWidthOrHeight
    Expand,              // the smaller ratio: the canvas is never smaller than the reference
    Shrink,              // the larger ratio: the canvas is never larger than the reference
};

// Sets the scale factor of the root canvas on the same object. The interface
// module asks it every time it lays the canvas out.
class CanvasScaler : public Behaviour {
    ENGINE_TYPE(CanvasScaler)
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;                  // ConstantPixelSize
    Vec2 referenceResolution{800.0f, 600.0f};  // ScaleWithScreenSize
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height, in between a blend in log space.
    float matchWidthOrHeight = 0.0f;
    float fallbackScreenDpi = 96.0f;  // ConstantPhysicalSize, when the screen reports 0
    float defaultSpriteDpi = 96.0f;   // the dots per inch at which one canvas unit is one pixel

    // The factor for the screen: positive and finite. Unusable settings (a
    // zero reference side, a zero or negative factor or DPI) give 1 with a warning.
    float scaleFor(const Screen& screen) const;
};

}  // namespace engine
