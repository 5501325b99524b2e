/*
 * Welds two bodies, or a body and the world, with a Bullet fixed constraint built from the frames
 * the caller passes in.
 */
#include "engine/physics/FixedJoint.hpp"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsInternals.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::FixedJoint, "engine.FixedJoint", engine::Joint) {}

btTypedConstraint* FixedJoint::createConstraint(btRigidBody& own, btRigidBody* connected, const JointFrame& ownFrame,
                                                const JointFrame& connectedFrame) {
    // Bullet's shared fixed body has no mass and an identity pose, so a world-space connectedFrame
    // serves as its local frame.
    btRigidBody& other = connected ? *connected : btTypedConstraint::getFixedBody();
    const btTransform a(detail::toBtQuat<btQuaternion>(ownFrame.rotation), detail::toBt<btVector3>(ownFrame.position));
    const btTransform b(detail::toBtQuat<btQuaternion>(connectedFrame.rotation),
                        detail::toBt<btVector3>(connectedFrame.position));
    return new btFixedConstraint(own, other, a, b);
}

}  // namespace engine
