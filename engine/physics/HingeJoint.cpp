/*
 * Drives Bullet's hinge constraint with limits and an angle in degrees, converted to and from
 * radians here. The setters store their values, then push them into the constraint if one is
 * built. Otherwise createConstraint applies the stored values when the joint is made.
 */
#include "engine/physics/HingeJoint.hpp"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/PhysicsInternals.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::HingeJoint, "engine.HingeJoint", engine::Joint) {}

namespace {
// Bullet's hinge turns about its frames' z axis; ours turn about x.
btTransform hingeFrame(const JointFrame& f) {
    // Applied before f.rotation, this takes z to x, so Bullet's hinge axis lands on the frame's x
    // axis.
    const Quat zToX = Quat::fromToRotation(Vec3::forward(), Vec3::right());
    return btTransform(detail::toBtQuat<btQuaternion>(f.rotation * zToX), detail::toBt<btVector3>(f.position));
}
}  // namespace

void HingeJoint::setUseLimits(bool use) {
    useLimits_ = use;
    applyLimits();
}

void HingeJoint::setLimits(JointLimits limits) {
    // NaN fails every comparison and would slip past the range tests, hence the isfinite checks.
    if (!std::isfinite(limits.min) || !std::isfinite(limits.max) || limits.min < -180.0f || limits.max > 180.0f ||
        limits.min > limits.max) {
        log::warning("Hinge limits must lie in [-180, 180] with min <= max; they stay as they were.", this);
        return;
    }
    limits_ = limits;
    applyLimits();
}

float HingeJoint::angle() const {
    const auto* hinge = static_cast<btHingeConstraint*>(constraint());
    return hinge ? static_cast<float>(const_cast<btHingeConstraint*>(hinge)->getHingeAngle()) * kRad2Deg : 0.0f;
}

void HingeJoint::applyLimits() const {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    if (!hinge) return;
    if (useLimits_) hinge->setLimit(limits_.min * kDeg2Rad, limits_.max * kDeg2Rad);
    else hinge->setLimit(1.0f, -1.0f);  // low above high: no limit
    // Bullet does not solve sleeping bodies, so a new limit would wait until something else woke
    // them.
    hinge->getRigidBodyA().activate(true);
    hinge->getRigidBodyB().activate(true);
}

btTypedConstraint* HingeJoint::createConstraint(btRigidBody& own, btRigidBody* connected, const JointFrame& ownFrame,
                                                const JointFrame& connectedFrame) {
    btRigidBody& other = connected ? *connected : btTypedConstraint::getFixedBody();
    auto* hinge = new btHingeConstraint(own, other, hingeFrame(ownFrame), hingeFrame(connectedFrame), false);
    // constraint() does not return this hinge yet, so applyLimits cannot serve here; limits of -90
    // and 90 become about -1.57 and 1.57 radians.
    if (useLimits_) hinge->setLimit(limits_.min * kDeg2Rad, limits_.max * kDeg2Rad);
    else hinge->setLimit(1.0f, -1.0f);
    return hinge;
}

}  // namespace engine
