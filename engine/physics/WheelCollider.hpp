#pragma once
#include <optional>

#include "engine/core/Ref.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/Collider.hpp"

namespace engine {

// The suspension: spring (N/m) and damper (N*s/m) about a target position
// along the travel, 0 fully extended, 1 fully compressed.
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
};

// Tyre grip against slip: rises from 0 to (extremumSlip, extremumValue),
// eases to (asymptoteSlip, asymptoteValue) and stays there; the value, times
// stiffness, is a share of the wheel's load.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    static WheelFrictionCurve forwardDefault() { return {}; }
    static WheelFrictionCurve sidewaysDefault() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
    // The grip share at a slip (its absolute value is used), stiffness included; >= 0.
    float evaluate(float slip) const;
};

// Where a grounded wheel touches.
struct WheelHit {
    Vec3 point;                 // on the ground
    Vec3 normal;                // of the ground
    Vec3 forwardDir;            // rolling direction along the ground
    Vec3 sidewaysDir;           // across it (right)
    float force = 0.0f;         // suspension load, N
    float forwardSlip = 0.0f;   // (wheel surface speed - ground speed) / ground speed, along forwardDir
    float sidewaysSlip = 0.0f;  // sideways speed over the contact speed, signed
    Ref<Collider> collider;     // what the wheel stands on
};

// A wheel of a vehicle: a ray from the wheel's centre down the object's up
// axis, (suspensionDistance + radius) long, finds the ground; the suspension
// holds the body (spring about the target position, damper, and the share of
// the body's weight the wheel carries, so a resting vehicle settles at the
// target), the tyre turns motor and brake torque into forward force and
// resists sliding sideways, each up to what its friction curve gives of the
// load. Forces act on the attached body at the contact point. The ray ignores
// the wheel's own body. The wheel has no collision shape of its own.
class WheelCollider : public Collider {
    ENGINE_TYPE(WheelCollider)
    WheelCollider() = default;
    WheelCollider(const WheelCollider&) = default;

    // --- set-up (values out of range are refused with a warning) ---
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    float radius() const { return radius_; }
    void setRadius(float radius);  // > 0
    float suspensionDistance() const { return suspensionDistance_; }
    void setSuspensionDistance(float distance);  // >= 0
    JointSpring suspensionSpring() const { return spring_; }
    void setSuspensionSpring(JointSpring spring);
    WheelFrictionCurve forwardFriction() const { return forwardFriction_; }
    void setForwardFriction(WheelFrictionCurve curve);
    WheelFrictionCurve sidewaysFriction() const { return sidewaysFriction_; }
    void setSidewaysFriction(WheelFrictionCurve curve);
    float mass() const { return mass_; }
    void setMass(float mass);  // kg, > 0
    float wheelDampingRate() const { return dampingRate_; }
    void setWheelDampingRate(float rate);  // >= 0
    // Height above the contact at which the forces act.
    float forceAppPointDistance() const { return forceAppPointDistance_; }
    void setForceAppPointDistance(float distance);

    // --- driving ---
    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float newtonMetres);  // positive drives forward
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float newtonMetres);  // >= 0
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees);  // about the object's up axis, positive to the right

    // --- state (as of the last physics step) ---
    bool isGrounded() const { return grounded_; }
    // Revolutions per minute, positive rolling forward.
    float rpm() const { return rpm_; }
    // The share of the body's mass this wheel carries.
    float sprungMass() const { return sprungMass_; }
    std::optional<WheelHit> groundHit() const;
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    // The wheel's centre and rotation (steer and spin included) in the world.
    Pose worldPose() const;
    void getWorldPose(Vec3& position, Quat& rotation) const;

    ColliderShape shape() const override;

    // Called by the physics world each step before the solver.
    void simulate(float dt);

private:
    // Suspension ray origin and direction.
    Vec3 rayOrigin() const;

    Vec3 center_{};
    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    JointSpring spring_{};
    WheelFrictionCurve forwardFriction_ = WheelFrictionCurve::forwardDefault();
    WheelFrictionCurve sidewaysFriction_ = WheelFrictionCurve::sidewaysDefault();
    float mass_ = 20.0f;
    float dampingRate_ = 0.25f;
    float forceAppPointDistance_ = 0.0f;
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;

    // Simulation state.
    bool grounded_ = false;
    float rpm_ = 0.0f;
    float angularVelocity_ = 0.0f;  // rad/s
    float spinDegrees_ = 0.0f;
    float compression_ = 0.0f;  // along the travel, m
    float sprungMass_ = 0.0f;
    WheelHit hit_{};
};

}  // namespace engine
