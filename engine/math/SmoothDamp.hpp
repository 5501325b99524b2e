#pragma once
// Critically damped spring towards a moving target, the engine's smoothing
// for cameras and followers. With t = max(1e-4, smoothTime), w = 2 / t,
// x = w * dt and k = 1 / (1 + x + 0.48 x^2 + 0.235 x^3):
//   change = current - target, limited to maxSpeed * t (vectors: its length)
//   temp   = (velocity + w * change) * dt
//   velocity = (velocity - w * temp) * k
//   result = (current - change) + (change + temp) * k
// and a result past the original target is the target with velocity 0
// (vectors: past means dot(target - current, result - target) > 0).
//
// `velocity` is the caller's state, carried from call to call. dt is the
// step's time in seconds.
#include "engine/math/Mathf.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed = kInfinity);
// Like smoothDamp in degrees, going the short way round to target. The
// result is not wrapped: it approaches current + deltaAngle(current, target).
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed = kInfinity);
Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt, float maxSpeed = kInfinity);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed = kInfinity);

}  // namespace engine
