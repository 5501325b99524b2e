#pragma once
#include "engine/math/Vec3.hpp"

namespace Game {

// Which of its two axes an on-screen stick or pad writes. The widget classes
// name it as their own nested type (Joystick::AxisOption, ...).
enum class AxisOption : int {
    Both = 0,
    OnlyHorizontal = 1,
    OnlyVertical = 2,
};

inline bool UsesHorizontal(AxisOption option) {
    return option == AxisOption::Both || option == AxisOption::OnlyHorizontal;
}
inline bool UsesVertical(AxisOption option) { return option == AxisOption::Both || option == AxisOption::OnlyVertical; }

// How a pad turns a finger's motion into a value (JoyPad::ControlStyle,
// TouchPad::ControlStyle).
enum class ControlStyle : int {
    Absolute = 0,  // the direction from where the finger went down
    Relative = 1,  // the same
    Swipe = 2,     // the direction of the last motion
    Look = 3,      // the last motion as a share of the longer screen side
};

// Distances at or below this give a zero pad value.
inline constexpr float kPadMotionEpsilon = 1e-5f;

// The pad value for a finger at `touch` (screen pixels, z 0):
//   Look:  (touch - previousTouch) / maxScreenSide;
//   Swipe: the unit vector from previousTouch to touch;
//   Absolute, Relative: the unit vector from onDownPosition to touch.
// Zero when the distance is 1e-5 or less, or when maxScreenSide is not
// positive (Look), so the value is always finite.
engine::Vec3 PadValue(ControlStyle style, engine::Vec3 touch, engine::Vec3 previousTouch, engine::Vec3 onDownPosition,
                      float maxScreenSide);

}  // namespace Game
