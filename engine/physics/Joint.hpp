#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

// The simulation's own types, known here by name only.
class btRigidBody;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct JointRecord;
struct PhysicsImpl;
}  // namespace detail

// A frame of a joint in one body's centre-of-mass frame (or in the world):
// its x axis is the joint axis, its y axis the secondary axis.
struct JointFrame {
    Vec3 position;
    Quat rotation;
};

// Base of the joints: ties the body on this object to `connectedBody`, or to
// the world when there is none, at `anchor` (in the object's local space),
// about `axis` (local). The joint is made in the physics step after both
// bodies are in the world, as they stand then (the connected side's anchor is
// where the anchor is at that moment); it is remade when a body's mass
// frame changes and dropped while a body is out of the world. Bodies tied by
// a joint do not collide with each other unless enableCollision is set.
class Joint : public Behaviour {
    ENGINE_TYPE(Joint)
    ~Joint() override;

    // The body tied to, or nullptr for the world (or when it was destroyed).
    Rigidbody* connectedBody() const;
    void setConnectedBody(Rigidbody* body);
    Vec3 anchor() const { return anchor_; }
    void setAnchor(Vec3 anchor);
    Vec3 axis() const { return axis_; }
    // A zero axis is refused (warning).
    void setAxis(Vec3 axis);
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool enable);

    // True while the joint holds in the simulation.
    bool isBuilt() const;

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const CloneMap& map) override;

protected:
    Joint() = default;
    Joint(const Joint&) = default;
    // The secondary axis (local) the frames' y axes follow; any perpendicular by default.
    virtual Vec3 secondaryAxis() const { return Vec3::zero(); }
    // Makes the constraint for the frames (own in `own`'s frame, the other in
    // `connected`'s frame or the world's when it is null).
    virtual btTypedConstraint* createConstraint(btRigidBody& own, btRigidBody* connected, const JointFrame& ownFrame,
                                                const JointFrame& connectedFrame) = 0;
    // The constraint while built, else nullptr.
    btTypedConstraint* constraint() const;
    // Remakes the joint at the next step (after a frame parameter changed).
    void rebuild();

private:
    friend struct detail::PhysicsImpl;

    struct Link {
        PhysicsWorld* world = nullptr;
        detail::JointRecord* record = nullptr;
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }
    };

    Ref<Rigidbody> connectedBody_;
    Vec3 anchor_{};
    Vec3 axis_{1.0f, 0.0f, 0.0f};
    bool enableCollision_ = false;
    Link link_;
};

}  // namespace engine
