/*
 * Shapes tween progress. easedValue clamps the fraction, then easeFraction maps it through the
 * chosen curve, and the result scales the distance from start to end. The curves are plain
 * functions of t and keep no state.
 */
#include "engine/tween/Ease.hpp"

#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

float easeFraction(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad: {
            const float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u;
            // The second half continues the curve from its midpoint: t = 0.75 gives v = 0.5 and a
            // result of 0.875.
            const float v = u - 1.0f;
            return -0.5f * (v * (v - 2.0f) - 1.0f);
        }
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            const float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u * u;
            const float v = u - 2.0f;
            return 0.5f * (v * v * v + 2.0f);
        }
        // Dips below 0 before rising: t = 0.5 gives about -0.088, so callers must accept results
        // outside 0 to 1.
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            const float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f);
        }
    }
    return t;
}

float easedValue(float from, float to, float fraction, Ease ease) {
    float t = fraction;
    if (!(t > 0.0f)) t = 0.0f;  // NaN reads as the start
    if (t > 1.0f) t = 1.0f;
    // Returns the end value itself, because float rounding in the curve or the sum could miss it
    // slightly.
    if (t == 1.0f) return to;
    return from + (to - from) * easeFraction(ease, t);
}

}  // namespace engine
