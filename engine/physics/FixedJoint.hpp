#pragma once
#include "engine/physics/Joint.hpp"

namespace engine {

// Holds the two bodies (or the body and the world) in their relative pose.
class FixedJoint : public Joint {
    ENGINE_TYPE(FixedJoint)
    FixedJoint() = default;
    FixedJoint(const FixedJoint&) = default;

protected:
    btTypedConstraint* createConstraint(btRigidBody& own, btRigidBody* connected, const JointFrame& ownFrame,
                                        const JointFrame& connectedFrame) override;
};

}  // namespace engine
