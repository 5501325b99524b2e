/*
 * Simulates a wheel as a ray cast down its suspension, turning what it hits into spring load and
 * tyre forces on the body. Setters only store values, which take effect at the next simulate()
 * call. That call also writes grounded_, compression_, hit_ and the spin, and worldPose(), shape()
 * and groundHit() read these, so they reflect the last simulated step. The forces go into the
 * body's accumulated sums, so simulate() has to run before the step uses those up.
 */
#include "engine/physics/WheelCollider.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/PhysicsInternals.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::WheelCollider, "engine.WheelCollider", engine::Collider) {}

namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Rises from (0, 0) with a falling slope to the extremum, where it is flat.
float rise(float t) { return t * (2.0f - t); }
// Smooth step from 0 to 1 with flat ends.
float ease(float t) { return t * t * (3.0f - 2.0f * t); }

// Zero counts as positive, so the result is always 1 or -1.
float signOf(float x) { return x < 0.0f ? -1.0f : 1.0f; }

// Speeds below this are treated as standing when slips are worked out (m/s).
constexpr float kSlipSpeedFloor = 1.0f;

}  // namespace

float WheelFrictionCurve::evaluate(float slip) const {
    // The curve is the same for both directions; the caller puts the sign back.
    const float s = std::fabs(slip);
    float value;
    // With extremum (0.4, 1), asymptote (0.8, 0.5) and stiffness 1, slip 0.2 gives 0.75 on the
    // rise, 0.6 gives 0.75 on the way down, and 2 gives 0.5. The test for a positive extremumSlip
    // prevents a division by zero; in the next branch the slip lies between the two ends, so that
    // divisor is positive.
    if (extremumSlip > 0.0f && s < extremumSlip) value = extremumValue * rise(s / extremumSlip);
    else if (s < asymptoteSlip)
        value = extremumValue +
                (asymptoteValue - extremumValue) * ease((s - extremumSlip) / (asymptoteSlip - extremumSlip));
    else value = asymptoteValue;
    return std::max(0.0f, value * stiffness);
}

// --- set-up ------------------------------------------------------------------------------

void WheelCollider::setCenter(Vec3 center) {
    if (!finite(center)) {
        log::warning("WheelCollider center must be finite; it stays as it was.", this);
        return;
    }
    center_ = center;
}

void WheelCollider::setRadius(float radius) {
    if (!std::isfinite(radius) || !(radius > 0.0f)) {
        log::warning("WheelCollider radius must be positive and finite; it stays as it was.", this);
        return;
    }
    radius_ = radius;
}

void WheelCollider::setSuspensionDistance(float distance) {
    if (!std::isfinite(distance) || distance < 0.0f) {
        log::warning("WheelCollider suspension distance must be finite and not negative; it stays as it was.", this);
        return;
    }
    suspensionDistance_ = distance;
}

void WheelCollider::setSuspensionSpring(JointSpring spring) {
    if (!std::isfinite(spring.spring) || !std::isfinite(spring.damper) || !std::isfinite(spring.targetPosition) ||
        spring.spring < 0.0f || spring.damper < 0.0f) {
        log::warning("WheelCollider suspension spring needs finite, non-negative values; it stays as it was.", this);
        return;
    }
    // An out-of-range target is clamped rather than refused: 1.5 is stored as 1. It is a fraction
    // of the suspension travel.
    spring.targetPosition = mathf::clamp01(spring.targetPosition);
    spring_ = spring;
}

void WheelCollider::setForwardFriction(WheelFrictionCurve curve) { forwardFriction_ = curve; }
void WheelCollider::setSidewaysFriction(WheelFrictionCurve curve) { sidewaysFriction_ = curve; }

void WheelCollider::setMass(float mass) {
    if (!std::isfinite(mass) || !(mass > 0.0f)) {
        log::warning("WheelCollider mass must be positive and finite; it stays as it was.", this);
        return;
    }
    mass_ = mass;
}

void WheelCollider::setWheelDampingRate(float rate) {
    if (!std::isfinite(rate) || rate < 0.0f) {
        log::warning("WheelCollider damping rate must be finite and not negative; it stays as it was.", this);
        return;
    }
    dampingRate_ = rate;
}

void WheelCollider::setForceAppPointDistance(float distance) {
    if (!std::isfinite(distance)) {
        log::warning("WheelCollider force application distance must be finite; it stays as it was.", this);
        return;
    }
    forceAppPointDistance_ = distance;
}

void WheelCollider::setMotorTorque(float newtonMetres) {
    if (!std::isfinite(newtonMetres)) {
        log::warning("WheelCollider motor torque must be finite; it stays as it was.", this);
        return;
    }
    motorTorque_ = newtonMetres;
}

void WheelCollider::setBrakeTorque(float newtonMetres) {
    // The brake is a magnitude; simulate() works out which way it acts. Motor torque may have
    // either sign.
    if (!std::isfinite(newtonMetres) || newtonMetres < 0.0f) {
        log::warning("WheelCollider brake torque must be finite and not negative; it stays as it was.", this);
        return;
    }
    brakeTorque_ = newtonMetres;
}

void WheelCollider::setSteerAngle(float degrees) {
    if (!std::isfinite(degrees)) {
        log::warning("WheelCollider steer angle must be finite; it stays as it was.", this);
        return;
    }
    steerAngle_ = degrees;
}

// --- state ------------------------------------------------------------------------------------

std::optional<WheelHit> WheelCollider::groundHit() const {
    if (!grounded_) return std::nullopt;
    return hit_;
}

// This is the top of the suspension travel, where the wheel centre sits when fully compressed.
Vec3 WheelCollider::rayOrigin() const { return transform().transformPoint(center_); }

WheelCollider::Pose WheelCollider::worldPose() const {
    const Transform& t = transform();
    const float s = std::fabs(t.lossyScale().y);
    const float travel = suspensionDistance_ * s;
    // In the air the wheel hangs at full travel. On the ground, a travel of 0.3 with 0.1
    // compressed puts it 0.2 below the origin.
    const float drop = grounded_ ? travel - compression_ : travel;
    Pose pose;
    pose.position = rayOrigin() - t.up() * drop;
    // Read from right to left: the wheel spins about its own axle, then steers, then follows the
    // object. Swapping the first two would make the steering axis turn with the spin.
    pose.rotation =
        t.rotation() * Quat::angleAxis(steerAngle_, Vec3::up()) * Quat::angleAxis(spinDegrees_, Vec3::right());
    return pose;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    const Pose pose = worldPose();
    position = pose.position;
    rotation = pose.rotation;
}

ColliderShape WheelCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    // The pose is in world space, so it is taken back into the object's frame; the sphere thus
    // follows the suspension.
    s.center = transform().inverseTransformPoint(worldPose().position);
    s.radius = radius_;
    return s;
}

// --- the wheel model -----------------------------------------------------------------------------

void WheelCollider::simulate(float dt) {
    detail::ColliderRecord* record = physicsRecord();
    PhysicsWorld* world = physicsWorld();
    // Several forces below divide by dt, so a zero, negative or NaN step is turned away.
    if (!record || !world || !(dt > 0.0f)) return;
    detail::BodyRecord* bodyRecord = record->body;
    Rigidbody* body = bodyRecord ? bodyRecord->rigidbody : nullptr;

    const Transform& t = transform();
    const Quat rotation = t.rotation();
    const float s = std::fabs(t.lossyScale().y);
    // The floor keeps the divisions by r and by the inertia finite even when the object's scale is
    // zero.
    const float r = std::max(radius_ * s, 1e-4f);
    const float travel = suspensionDistance_ * s;
    const Vec3 up = rotation * Vec3::up();
    const Vec3 origin = rayOrigin();
    // Long enough to reach the bottom of the wheel at full droop.
    const float rayLength = travel + r;
    // A solid disc, half of mass times radius squared: 20 kg at 0.4 m gives 1.6.
    const float inertia = 0.5f * mass_ * r * r;
    const int wheels = bodyRecord ? static_cast<int>(bodyRecord->wheels.size()) : 1;
    // The body's mass is shared equally, wherever the wheels sit: 1200 kg on four wheels is 300 kg
    // each.
    sprungMass_ = body ? body->mass() / static_cast<float>(std::max(wheels, 1)) : 0.0f;

    RaycastHit ground;
    const std::uint32_t mask = world->impl().rowOf(gameObject().layer());
    grounded_ = world->impl().wheelRay(origin, -up, rayLength, mask, bodyRecord, ground);

    // Must run once angularVelocity_ is final for the step; each path after the ray cast ends with
    // it. The remainder keeps the angle small, so that float precision does not fade as the wheel
    // turns.
    auto finishSpin = [&] {
        rpm_ = angularVelocity_ * 60.0f / (2.0f * kPi);
        spinDegrees_ = std::fmod(spinDegrees_ + angularVelocity_ * kRad2Deg * dt, 360.0f);
    };

    if (!grounded_) {
        // In the air the wheel spins up under the motor and slows under the
        // brake and its bearing damping.
        compression_ = 0.0f;
        hit_ = WheelHit{};
        float w = angularVelocity_ + motorTorque_ / inertia * dt;
        const float brake = brakeTorque_ / inertia * dt;
        // A brake strong enough to stop the wheel within the step gives exactly zero: speed 3 with
        // brake 5 ends at 0, not -2.
        w = std::fabs(w) <= brake ? 0.0f : w - signOf(w) * brake;
        // Dividing instead of subtracting means that a large damping rate slows the wheel without
        // ever reversing it.
        angularVelocity_ = w / (1.0f + dampingRate_ / inertia * dt);
        finishSpin();
        return;
    }

    const float reach = rayLength - ground.distance;  // how far the ground pushes into the travel
    // With travel 0.3 and radius 0.4 the ray is 0.7 long. A hit at 0.5 compresses by 0.2; a hit at
    // 0.3 reaches 0.4, which is held to 0.3 with 0.1 left as over-travel.
    compression_ = std::clamp(reach, 0.0f, travel);
    const float overTravel = std::max(0.0f, reach - travel);

    // The tyre's frame on the ground: forward along the steered wheel, right across.
    const Vec3 n = ground.normal;
    const Vec3 steered =
        rotation * (steerAngle_ == 0.0f ? Vec3::forward() : Quat::angleAxis(steerAngle_, Vec3::up()) * Vec3::forward());
    // Taking out the part along the normal lays the heading flat on the ground. If the wheel
    // points straight along the normal nothing is left, and the next line builds a heading from
    // the axle.
    Vec3 forward = (steered - n * dot(steered, n)).normalized();
    if (forward.sqrMagnitude() == 0.0f) forward = cross(rotation * Vec3::right(), n).normalized();
    const Vec3 side = cross(n, forward);

    hit_ = WheelHit{};
    hit_.point = ground.point;
    hit_.normal = n;
    hit_.forwardDir = forward;
    hit_.sidewaysDir = side;
    hit_.collider = ground.collider;

    if (!body || body->isKinematic()) {
        // Nothing to push: the wheel just rolls with the ground.
        const Vec3 v = body ? body->pointVelocity(ground.point) : Vec3::zero();
        // The spin comes from the ground speed alone, so motor and brake have no effect here.
        // Without a body the speed is zero and the wheel stands still.
        angularVelocity_ = dot(v, forward) / r;
        finishSpin();
        return;
    }

    const float m = std::max(sprungMass_, 1e-3f);
    // Slip is measured against the ground's own motion, so a car at rest on a moving platform is
    // carried along without sliding.
    const Vec3 groundVelocity = ground.rigidbody ? ground.rigidbody->pointVelocity(ground.point) : Vec3::zero();
    // The body's centre of mass serves both its point velocity and the torque
    // of the tyre force; inside the step the simulation holds it.
    const btRigidBody& simulated = *bodyRecord->body;
    const Vec3 centreOfMass = detail::fromBt(simulated.getCenterOfMassPosition());
    const Vec3 v = detail::fromBt(simulated.getLinearVelocity()) +
                   cross(detail::fromBt(simulated.getAngularVelocity()), ground.point - centreOfMass) - groundVelocity;

    // Suspension: the carried weight, the spring about the target, the damper
    // (held to what stops the travel within one step) and a hard stop at the
    // end of the travel.
    const float gravityAlongUp = std::max(0.0f, dot(-world->gravity(), up));
    // Positive while the body moves down towards the ground.
    const float compressing = -dot(v, up);
    float damper = spring_.damper * compressing;
    // The force that would stop the motion in one step; at 300 kg, 0.5 m/s and 0.02 s it is 7500
    // N. A stiffer damper without this limit would throw the body back and make it oscillate.
    const float damperLimit = m * std::fabs(compressing) / dt;
    damper = std::clamp(damper, -damperLimit, damperLimit);
    float stop = 0.0f;
    // The first term cancels the remaining downward speed, the second pushes out about a fifth of
    // the excess per step: 0.01 m of a 0.05 m over-travel.
    if (overTravel > 0.0f) stop = m * std::max(0.0f, compressing) / dt + 0.2f * m * overTravel / (dt * dt);
    // The carried weight is added outright, so the spring is at rest at its target and corrects
    // only departures from it. The floor at zero is there because the ground can push but not
    // pull.
    const float load = std::max(
        0.0f, m * gravityAlongUp + spring_.spring * (compression_ - spring_.targetPosition * travel) + damper + stop);

    // Along the wheel: the motor pushes, the brake takes speed off (never
    // reversing it), bearing damping rolls it down; what that asks of the
    // ground is held to the grip the forward curve gives.
    const float vLong = dot(v, forward);
    const float vLat = dot(v, side);
    // Torque over radius is the force at the tread: 300 N*m at 0.4 m is 750 N, which adds 0.05 m/s
    // to 300 kg in 0.02 s.
    const float vFree = vLong + (motorTorque_ / r) / m * dt;
    const float brakeDv = (brakeTorque_ / r) / m * dt;
    float vTarget = vFree >= 0.0f ? std::max(0.0f, vFree - brakeDv) : std::min(0.0f, vFree + brakeDv);
    vTarget /= 1.0f + dampingRate_ / (r * r * m) * dt;
    const float wanted = m * (vTarget - vLong) / dt;
    const float peak = forwardFriction_.extremumValue * forwardFriction_.stiffness * load;
    // True for a braking wheel asking too much as well as for one under power, since only the size
    // of the demand is compared.
    const bool spinning = std::fabs(wanted) > peak;
    float longitudinal = wanted;
    if (spinning) {
        // Slip is estimated from how far the demand exceeds the peak: twice the peak reads the
        // curve at twice extremumSlip, where grip may already have dropped. The floor avoids
        // dividing by zero when there is no load.
        const float slip = forwardFriction_.extremumSlip * std::fabs(wanted) / std::max(peak, 1e-6f);
        longitudinal = signOf(wanted) * std::min(peak, forwardFriction_.evaluate(slip) * load);
    }

    // Across the wheel: resist the sideways slide, up to the sideways curve's
    // grip at this slip and never past stopping it within the step.
    const float sideSlip = vLat / std::max(std::fabs(vLong), kSlipSpeedFloor);
    const float lateralGrip = sidewaysFriction_.evaluate(sideSlip) * load;
    // Without the first limit, strong grip at a low sliding speed would overshoot and push the
    // wheel back the other way.
    const float lateral = -signOf(vLat) * std::min(m * std::fabs(vLat) / dt, lateralGrip);

    const Vec3 force = up * load + forward * longitudinal + side * lateral;
    const Vec3 at = ground.point + up * forceAppPointDistance_;
    // Goes straight to accumulate() so that the torque uses the same centre of mass as the
    // velocity above.
    body->accumulate(force, cross(at - centreOfMass, force), ForceMode::Force);
    // The ground body gets the opposite force at the same point; addForceAtPosition ignores it if
    // that body is kinematic.
    if (Rigidbody* other = ground.rigidbody.get(); other && other != body) other->addForceAtPosition(-force, at);

    if (!spinning) {
        // While the tyre grips, the spin follows the target speed. Once it slips, the wheel has
        // its own balance: motor torque less the ground's reaction, then the brake, which again
        // stops at zero.
        angularVelocity_ = vTarget / r;
    } else {
        float w = angularVelocity_ + (motorTorque_ - longitudinal * r) / inertia * dt;
        const float brake = brakeTorque_ / inertia * dt;
        angularVelocity_ = std::fabs(w) <= brake ? 0.0f : w - signOf(w) * brake;
    }
    hit_.force = load;
    // Uses the spin just worked out, so it must follow the branch above. A locked wheel at 10 m/s
    // gives -1; a positive value means that the tread outruns the ground.
    hit_.forwardSlip = (angularVelocity_ * r - vLong) / std::max(std::fabs(vLong), kSlipSpeedFloor);
    hit_.sidewaysSlip = sideSlip;
    finishSpin();
}

}  // namespace engine
