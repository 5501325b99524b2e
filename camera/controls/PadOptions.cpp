/*
 * Turns a finger position and a reference point into a unit direction, or into a fraction of the
 * screen in the Look style.
 */
#include "camera/controls/PadOptions.hpp"

#include <cmath>

namespace Game {

engine::Vec3 PadValue(ControlStyle style, engine::Vec3 touch, engine::Vec3 previousTouch, engine::Vec3 onDownPosition,
                      float maxScreenSide) {
    const engine::Vec3 from =
        style == ControlStyle::Look || style == ControlStyle::Swipe ? previousTouch : onDownPosition;
    const engine::Vec3 motion = touch - from;
    const float distance = motion.magnitude();
    // The negated comparison also catches NaN, so neither division below sees an unusable length.
    if (!(distance > kPadMotionEpsilon) || !std::isfinite(distance)) return engine::Vec3::zero();
    if (style == ControlStyle::Look) {
        if (!(maxScreenSide > 0.0f)) return engine::Vec3::zero();
        return motion / maxScreenSide;
    }
    return motion / distance;
}

}  // namespace Game
