/*
 * Stateless conversions between directions and yaw and elevation angles, plus helpers that flatten
 * a vector and level a rotation.
 */
#include "camera/framework/Math.hpp"

#include <cmath>

namespace Game {

void Math::ToSpherical(engine::Vec3 dir, float& rotX, float& rotY) {
    rotX = std::atan2(dir.x, dir.z);
    rotY = std::atan2(dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z));
}

void Math::ToCartesian(float rotX, float rotY, engine::Vec3& dir) {
    dir = {std::sin(rotX) * std::cos(rotY), std::sin(rotY), std::cos(rotX) * std::cos(rotY)};
}

engine::Vec3 Math::VectorXZ(engine::Vec3 v) {
    const engine::Vec3 flat{v.x, 0.0f, v.z};
    const float length = flat.magnitude();
    // Written as a negated greater-than so that a NaN length also returns zero instead of reaching
    // the division.
    if (!(length > 0.00001f)) return engine::Vec3::zero();
    return flat / length;
}

void Math::CorrectRotationUp(engine::Quat& rotation) {
    rotation = engine::Quat::lookRotation(rotation * engine::Vec3::forward(), engine::Vec3::up());
}

}  // namespace Game
