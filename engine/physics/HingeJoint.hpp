#pragma once
#include "engine/physics/Joint.hpp"

namespace engine {

// Turning limits about a hinge, degrees, each in [-180, 180], min <= max.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
};

// A hinge: the bodies turn freely about the axis, nothing else; with
// useLimits the turn stays within the limits. Both can change at run time.
class HingeJoint : public Joint {
    ENGINE_TYPE(HingeJoint)
    HingeJoint() = default;
    HingeJoint(const HingeJoint&) = default;

    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    JointLimits limits() const { return limits_; }
    // Values outside [-180, 180] or min > max are refused (warning).
    void setLimits(JointLimits limits);

    // How far this body has turned about the axis relative to the connected
    // body (or the world) since the joint was made, degrees in [-180, 180];
    // 0 while not built.
    float angle() const;

protected:
    btTypedConstraint* createConstraint(btRigidBody& own, btRigidBody* connected, const JointFrame& ownFrame,
                                        const JointFrame& connectedFrame) override;

private:
    void applyLimits() const;

    bool useLimits_ = false;
    JointLimits limits_{};
};

}  // namespace engine
