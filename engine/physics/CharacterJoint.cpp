/*
 * Builds a Bullet six-degree-of-freedom constraint that pins the anchor and bounds the three
 * rotations. The fields, in degrees, are the lasting state: createConstraint() reads them for a
 * new constraint, and applyLimits() writes them into a live one. Both go through setLimits(), so
 * the two paths cannot drift apart.
 */
#include "engine/physics/CharacterJoint.hpp"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/PhysicsInternals.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::CharacterJoint, "engine.CharacterJoint", engine::Joint) {}

void CharacterJoint::setSwingAxis(Vec3 axis) {
    if (!std::isfinite(axis.x) || !std::isfinite(axis.y) || !std::isfinite(axis.z) ||
        axis.normalized().sqrMagnitude() == 0.0f) {
        log::warning("CharacterJoint swing axis must be a finite, non-zero vector; it stays as it was.", this);
        return;
    }
    swingAxis_ = axis;
    rebuild();
}

void CharacterJoint::setTwistLimits(float low, float high) {
    if (!std::isfinite(low) || !std::isfinite(high) || low < -180.0f || high > 180.0f || low > high) {
        log::warning("CharacterJoint twist limits must lie in [-180, 180] with low <= high; they stay as they were.",
                     this);
        return;
    }
    lowTwist_ = low;
    highTwist_ = high;
    applyLimits();
}

void CharacterJoint::setSwingLimits(float swing1, float swing2) {
    if (!std::isfinite(swing1) || !std::isfinite(swing2) || swing1 < 0.0f || swing1 > 90.0f || swing2 < 0.0f ||
        swing2 > 90.0f) {
        log::warning("CharacterJoint swing limits must lie in [0, 90]; they stay as they were.", this);
        return;
    }
    swing1_ = swing1;
    swing2_ = swing2;
    applyLimits();
}

namespace {
// Twist about x, swing about y and z; the anchor holds.
void setLimits(btGeneric6DofSpring2Constraint& joint, float lowTwist, float highTwist, float swing1, float swing2) {
    // Equal lower and upper limits lock an axis in Bullet, so these zeros keep the anchor from
    // sliding.
    joint.setLinearLowerLimit(btVector3(0, 0, 0));
    joint.setLinearUpperLimit(btVector3(0, 0, 0));
    // Bullet takes radians: the default twist of -20 to 70 degrees becomes about -0.349 to 1.222,
    // a swing of 40 becomes -0.698 to 0.698.
    joint.setAngularLowerLimit(btVector3(lowTwist * kDeg2Rad, -swing1 * kDeg2Rad, -swing2 * kDeg2Rad));
    joint.setAngularUpperLimit(btVector3(highTwist * kDeg2Rad, swing1 * kDeg2Rad, swing2 * kDeg2Rad));
}
}  // namespace

void CharacterJoint::applyLimits() const {
    auto* joint = static_cast<btGeneric6DofSpring2Constraint*>(constraint());
    // Without a live constraint the fields alone keep the new limits, and createConstraint() picks
    // them up later.
    if (!joint) return;
    setLimits(*joint, lowTwist_, highTwist_, swing1_, swing2_);
    // Sleeping bodies are not solved, so a tightened limit would have no effect until something
    // else woke them.
    joint->getRigidBodyA().activate(true);
    joint->getRigidBodyB().activate(true);
}

btTypedConstraint* CharacterJoint::createConstraint(btRigidBody& own, btRigidBody* connected,
                                                    const JointFrame& ownFrame, const JointFrame& connectedFrame) {
    // Without a connected body, Bullet's shared fixed body takes the other side, and
    // connectedFrame then acts as a world pose.
    btRigidBody& other = connected ? *connected : btTypedConstraint::getFixedBody();
    const btTransform a(detail::toBtQuat<btQuaternion>(ownFrame.rotation), detail::toBt<btVector3>(ownFrame.position));
    const btTransform b(detail::toBtQuat<btQuaternion>(connectedFrame.rotation),
                        detail::toBt<btVector3>(connectedFrame.position));
    // In the RO_XYZ order y is the middle rotation, which spans just -90 to 90 degrees; the range
    // allowed for swing1 fits that.
    auto* joint = new btGeneric6DofSpring2Constraint(own, other, a, b, RO_XYZ);
    setLimits(*joint, lowTwist_, highTwist_, swing1_, swing2_);
    return joint;
}

}  // namespace engine
