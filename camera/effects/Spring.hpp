#pragma once

namespace Game {

// A damped spring on one axis, stepped by the effects that bounce the camera.
struct Spring {
    float mass = 1.0f;
    float distance = 0.0f;  // displacement
    float springConstant = 0.0f;
    float damping = 0.0f;
    float acceleration = 0.0f;
    float velocity = 0.0f;
    float springForce = 0.0f;

    // Sets the four and stops the spring.
    void Setup(float mass_, float distance_, float springConstant_, float damping_) {
        mass = mass_;
        distance = distance_;
        springConstant = springConstant_;
        damping = damping_;
        velocity = 0.0f;
    }
    void AddForce(float v) { velocity += v; }
    // One step: force = -k x - v d; a = force / m; v += a dt; x += v dt.
    // A mass of 0 or less leaves the spring as it is.
    void Calculate(float dt) {
        if (!(mass > 0.0f)) return;
        springForce = -springConstant * distance - velocity * damping;
        acceleration = springForce / mass;
        velocity += acceleration * dt;
        distance += velocity * dt;
    }
};

}  // namespace Game
