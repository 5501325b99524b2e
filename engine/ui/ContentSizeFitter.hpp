#pragma once
#include <cstdint>

#include "engine/scene/Behaviour.hpp"

namespace engine {

// Sizes its own rectangle to what its content asks (its layout group or
// graphic; see layout::sizesOf), axis by axis.
class ContentSizeFitter : public Behaviour {
    ENGINE_TYPE(ContentSizeFitter)
    enum class FitMode : std::uint8_t { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Fits now (the layout pass calls it before the object's group runs).
    void apply();
};

}  // namespace engine
