/*
 * Blends two values with the weight from EaseWeight, which is 0 at t = 0 and 1 at t = 1. Outside
 * that range t is not clamped: t = 2 gives a weight of -2.
 */
#include "camera/framework/Interpolation.hpp"

namespace Game {

float Interpolation::LerpS2(float a, float b, float t) {
    // From 0 to 10 at t = 0.5 this gives 6.25.
    const float w = EaseWeight(t);
    return a * (1.0f - w) + b * w;
}

engine::Vec2 Interpolation::LerpS2(engine::Vec2 a, engine::Vec2 b, float t) {
    const float w = EaseWeight(t);
    return a * (1.0f - w) + b * w;
}

engine::Vec3 Interpolation::LerpS2(engine::Vec3 a, engine::Vec3 b, float t) {
    const float w = EaseWeight(t);
    return a * (1.0f - w) + b * w;
}

float Interpolation::LerpS3(float a, float b, float t) {
    // The weight falls on a here, so a = 0, b = 10 and t = 0.5 give 3.75.
    const float w = EaseWeight(t);
    return a * w + b * (1.0f - w);
}

engine::Vec2 Interpolation::LerpS3(engine::Vec2 a, engine::Vec2 b, float t) {
    const float w = EaseWeight(t);
    return a * w + b * (1.0f - w);
}

engine::Vec3 Interpolation::LerpS3(engine::Vec3 a, engine::Vec3 b, float t) {
    const float w = EaseWeight(t);
    return a * w + b * (1.0f - w);
}

}  // namespace Game
