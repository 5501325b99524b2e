/*
 * Turns a distance into a visibility fraction along the curve of the chosen fog mode.
 */
#include "engine/render/RenderSettings.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float RenderSettings::fogVisibility(float distance) const {
    if (!fog) return 1.0f;
    float f = 1.0f;
    switch (fogMode) {
        case FogMode::Linear: {
            const float span = fogEndDistance - fogStartDistance;
            // Avoids dividing by zero or a negative span: the fog becomes a hard edge at the end
            // distance.
            if (span <= 0.0f) return distance < fogEndDistance ? 1.0f : 0.0f;
            // With start 0 and end 300, distance 75 gives 225 / 300 = 0.75.
            f = (fogEndDistance - distance) / span;
            break;
        }
        case FogMode::Exponential: f = std::exp(-fogDensity * distance); break;
        case FogMode::ExponentialSquared: {
            const float d = fogDensity * distance;
            f = std::exp(-d * d);
            break;
        }
    }
    return std::clamp(f, 0.0f, 1.0f);
}

}  // namespace engine
