#pragma once
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"

namespace Game {

// Angle and vector helpers of the camera framework; angles in radians.
class Math {
public:
    // Yaw rotX = atan2(dir.x, dir.z) and elevation rotY = atan2(dir.y, |dir.xz|).
    static void ToSpherical(engine::Vec3 dir, float& rotX, float& rotY);
    // The unit direction of yaw rotX and elevation rotY:
    // (sin rotX cos rotY, sin rotY, cos rotX cos rotY).
    static void ToCartesian(float rotX, float rotY, engine::Vec3& dir);
    // (v.x, 0, v.z) normalised; zero when that length is at most 0.00001.
    static engine::Vec3 VectorXZ(engine::Vec3 v);
    // Replaces the rotation by the look rotation of its forward direction with
    // world up, removing the roll.
    static void CorrectRotationUp(engine::Quat& rotation);
};

}  // namespace Game
