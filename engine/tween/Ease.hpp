#pragma once
#include <cstdint>

namespace engine {

// Easing curves of the tween runner: f(0) = 0 and f(1) = 1; the back curves
// overshoot (by the classic 1.70158 factor) in between.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

// The ease of a tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The curve at the fraction t of the way, t in [0, 1] (not clamped here).
float easeFraction(Ease ease, float t);

// from + (to - from) * curve(fraction), with the fraction clamped to [0, 1].
float easedValue(float from, float to, float fraction, Ease ease);

}  // namespace engine
