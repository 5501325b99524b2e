/*
 * Advances a damped spring by one step, for floats, for angles in degrees and for vectors.
 * springFor turns smoothing time, step and speed limit into the coefficients that the float form
 * and the vector template share; angles go through the float form. The caller's velocity is read
 * and then overwritten, so each smoothed value needs its own.
 */
#include "engine/math/SmoothDamp.hpp"

namespace engine {
namespace {

struct Spring {
    float omega = 0.0f;
    float k = 0.0f;
    float maxChange = 0.0f;
};

Spring springFor(float smoothTime, float dt, float maxSpeed) {
    // The floor keeps omega finite: a smoothTime of 0 gives 2 / 0.0001 = 20000.
    const float t = std::fmax(0.0001f, smoothTime);
    Spring s;
    s.omega = 2.0f / t;
    const float x = s.omega * dt;
    // Approximates exp(-x): with smoothTime 0.2 and dt 0.02, x is 0.2 and k is about 0.819.
    s.k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    s.maxChange = maxSpeed * t;
    return s;
}

// The vector form, shared by Vec2 and Vec3: the change is limited by length
// and the overshoot is judged along the direction of travel.
template <typename V>
V smoothDampVector(V current, V target, V& velocity, float smoothTime, float dt, float maxSpeed) {
    const Spring s = springFor(smoothTime, dt, maxSpeed);
    const V originalTarget = target;
    V change = current - target;
    const float sqrLength = change.sqrMagnitude();
    // With an infinite maxSpeed this test is false and the change stays whole.
    if (sqrLength > s.maxChange * s.maxChange) {
        const float length = std::sqrt(sqrLength);
        change = change / length * s.maxChange;
    }
    target = current - change;
    const V temp = (velocity + change * s.omega) * dt;
    velocity = (velocity - temp * s.omega) * s.k;
    V result = target + (change + temp) * s.k;
    if (dot(originalTarget - current, result - originalTarget) > 0.0f) {
        result = originalTarget;
        velocity = V{};
    }
    return result;
}

}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    const Spring s = springFor(smoothTime, dt, maxSpeed);
    const float originalTarget = target;
    const float change = mathf::clamp(current - target, -s.maxChange, s.maxChange);
    target = current - change;
    const float temp = (velocity + s.omega * change) * dt;
    velocity = (velocity - s.omega * temp) * s.k;
    float result = target + (change + temp) * s.k;
    // Rising from 0 to 10, a result of 10.2 gives true == true and snaps; falling from 10 to 0, a
    // result of 0.1 gives false == true and is kept.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = 0.0f;
    }
    return result;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    // From 350 to 10 the goal becomes 370, so the result can pass 360.
    return smoothDamp(current, current + mathf::deltaAngle(current, target), velocity, smoothTime, dt, maxSpeed);
}

Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt, float maxSpeed) {
    return smoothDampVector(current, target, velocity, smoothTime, dt, maxSpeed);
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
    return smoothDampVector(current, target, velocity, smoothTime, dt, maxSpeed);
}

}  // namespace engine
