#pragma once
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"

namespace Game {

// Eased interpolation of the camera framework. t normally runs 0..1 and is
// not clamped.
class Interpolation {
public:
    // a (1 - t) + b t.
    static float Lerp(float a, float b, float t) { return a * (1.0f - t) + b * t; }
    static engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) { return a * (1.0f - t) + b * t; }
    static engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) { return a * (1.0f - t) + b * t; }

    // The ease-out weight w = t + t^2 - t^3 (w(0.5) = 0.625).
    static float EaseWeight(float t) { return t + t * t - t * t * t; }

    // a (1 - w) + b w: eases out from a to b.
    static float LerpS2(float a, float b, float t);
    static engine::Vec2 LerpS2(engine::Vec2 a, engine::Vec2 b, float t);
    static engine::Vec3 LerpS2(engine::Vec3 a, engine::Vec3 b, float t);

    // a w + b (1 - w): from b at t = 0 to a at t = 1.
    static float LerpS3(float a, float b, float t);
    static engine::Vec2 LerpS3(engine::Vec2 a, engine::Vec2 b, float t);
    static engine::Vec3 LerpS3(engine::Vec3 a, engine::Vec3 b, float t);
};

}  // namespace Game
