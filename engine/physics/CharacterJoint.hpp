#pragma once
#include "engine/physics/Joint.hpp"

namespace engine {

// A ball joint with swing and twist limits, for ragdoll limbs: the bodies
// keep the anchor together; the twist about `axis` stays within [low, high],
// the swing about `swingAxis` within +-swing1 and about the third axis within
// +-swing2 (degrees).
class CharacterJoint : public Joint {
    ENGINE_TYPE(CharacterJoint)
    CharacterJoint() = default;
    CharacterJoint(const CharacterJoint&) = default;

    Vec3 swingAxis() const { return swingAxis_; }
    void setSwingAxis(Vec3 axis);
    float lowTwistLimit() const { return lowTwist_; }
    float highTwistLimit() const { return highTwist_; }
    // Each in [-180, 180], low <= high; otherwise refused (warning).
    void setTwistLimits(float low, float high);
    float swing1Limit() const { return swing1_; }
    float swing2Limit() const { return swing2_; }
    // Each in [0, 90]; otherwise refused (warning).
    void setSwingLimits(float swing1, float swing2);

protected:
    Vec3 secondaryAxis() const override { return swingAxis_; }
    btTypedConstraint* createConstraint(btRigidBody& own, btRigidBody* connected, const JointFrame& ownFrame,
                                        const JointFrame& connectedFrame) override;

private:
    void applyLimits() const;

    Vec3 swingAxis_{0.0f, 1.0f, 0.0f};
    float lowTwist_ = -20.0f;
    float highTwist_ = 70.0f;
    float swing1_ = 40.0f;
    float swing2_ = 40.0f;
};

}  // namespace engine
