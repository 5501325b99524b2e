#pragma once
#include <cstdint>

#include "engine/scene/Behaviour.hpp"

namespace engine {

// Keeps its rectangle at an aspect ratio (width / height).
class AspectRatioFitter : public Behaviour {
    ENGINE_TYPE(AspectRatioFitter)
    enum class AspectMode : std::uint8_t {
        None,
        WidthControlsHeight,  // height = width / ratio
        HeightControlsWidth,  // width = height * ratio
        FitInParent,          // the largest rectangle of that ratio inside the parent, centred
        EnvelopeParent,       // the smallest one covering the parent, centred
    };
    AspectMode aspectMode = AspectMode::None;
    // Must be positive and finite; anything else leaves the rectangle as it is.
    float aspectRatio = 1.0f;

    // Fits now (the layout pass calls it).
    void apply();

private:
    bool warned_ = false;  // the bad ratio was reported; quiet until it changes
};

}  // namespace engine
