#pragma once
#include <cstdint>

#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
struct PhysicsImpl;
}  // namespace detail

// How a force or torque argument is read.
enum class ForceMode : std::uint8_t {
    Force,           // N (torque N*m), over the step, through the mass (inertia)
    Acceleration,    // m/s^2 (rad/s^2), over the step, mass ignored
    Impulse,         // N*s, at once, through the mass (inertia)
    VelocityChange,  // m/s (rad/s), at once, mass ignored
};

// Axes a body may not move along or turn about (world axes), combined with |.
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezePosition = 14;
    static constexpr int FreezeRotation = 112;
    static constexpr int FreezeAll = 126;
};

// A simulated body. Its colliders are the colliders at or below its object
// that have no nearer body. Between steps the object's transform is the
// body's pose: the physics step reads a transform that was moved (a dynamic
// body teleports, keeping its velocity; a kinematic body travels there,
// pushing dynamic bodies on the way) and writes the new pose back.
//
// Each step, with dt the fixed step: v += (F/m + a + g) * dt + J/m + dv (for
// the accumulated forces, accelerations, impulses and velocity changes),
// then drag: v /= (1 + drag * dt), the same for the angular velocity with
// angular drag, which is then held to maxAngularVelocity; then the solver.
// Forces accumulate until the next step, whenever they are added.
class Rigidbody : public Behaviour {
    ENGINE_TYPE(Rigidbody)
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    ~Rigidbody() override;

    // --- parameters (invalid values are refused with an error log) ---
    float mass() const { return mass_; }
    void setMass(float mass);  // kg, > 0
    float drag() const { return drag_; }
    void setDrag(float drag);  // >= 0
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);  // >= 0
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    // A kinematic body is moved only through its transform; going kinematic
    // and back zeroes the velocities.
    void setIsKinematic(bool kinematic);
    int constraints() const { return constraints_; }
    void setConstraints(int flags);  // RigidbodyConstraints
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);  // >= 0

    // --- motion ---
    // Velocity of the centre of mass, m/s.
    Vec3 velocity() const;
    // Wakes the body; frozen axes stay zero; ignored while kinematic.
    void setVelocity(Vec3 velocity);
    // rad/s about world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 velocity);
    // Velocity of the body at a world point.
    Vec3 pointVelocity(Vec3 worldPoint) const;

    // --- pose (the object's transform) ---
    Vec3 position() const;
    Quat rotation() const;
    // Teleports: no push, velocity kept.
    void setPosition(Vec3 position);
    void setRotation(Quat rotation);
    // Both in one teleport; a non-finite part is refused as above and the other is still set.
    void setPositionAndRotation(Vec3 position, Quat rotation);
    // Moves the transform; a kinematic body travels there in the next step,
    // pushing what is in the way.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    // --- mass distribution ---
    // In the object's frame (unscaled). Automatic from the colliders' volumes
    // unless set.
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 localCenter);
    void resetCenterOfMass();
    Vec3 worldCenterOfMass() const;
    // Principal moments (kg*m^2) and the rotation of their axes in the
    // object's frame. Automatic from the colliders unless set.
    Vec3 inertiaTensor() const;
    Quat inertiaTensorRotation() const;
    void setInertiaTensor(Vec3 moments);
    void setInertiaTensorRotation(Quat rotation);
    void resetInertiaTensor();

    // --- sleep ---
    bool isSleeping() const;
    // Zeroes the velocities and sleeps until woken (by a force, a velocity, a contact).
    void sleep();
    void wakeUp();

    // --- forces (accumulate until the next step; ignored while kinematic or out of the world) ---
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // The force in the object's local axes.
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: the force plus the torque about the centre of mass.
    void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    // A blast at `centre`, `force` strong at the centre and falling off
    // linearly to nothing at `radius` (radius 0: no falloff), applied at the
    // point of the body's colliders' bounds nearest to the centre, pushing
    // away from the centre lowered by `upwardsModifier`.
    void addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // True while the body is part of a physics world.
    bool inWorld() const { return link_.record != nullptr; }

    void onEnable() override;
    void onDisable() override;

private:
    friend struct detail::PhysicsImpl;
    friend class WheelCollider;  // adds its tyre forces with their torque worked out

    struct Link {
        PhysicsWorld* world = nullptr;
        detail::BodyRecord* record = nullptr;
        // While the component is disabled: its Bullet body, kept for when it
        // is enabled again (a pooled object coming back out of its pool).
        detail::BodyRecord* parked = nullptr;
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }
    };
    // Sums of what was added since the last step, by mode.
    struct Accumulated {
        Vec3 force, acceleration, impulse, velocityChange;
        Vec3 torque, angularAcceleration, angularImpulse, angularVelocityChange;
        bool angular = false;  // some torque was added
        Accumulated() = default;
        Accumulated(const Accumulated&) {}
        Accumulated& operator=(const Accumulated&) = default;
    };
    void accumulate(Vec3 linear, Vec3 angular, ForceMode mode);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 7.0f;
    bool explicitCenterOfMass_ = false;
    Vec3 centerOfMass_{};
    bool explicitInertia_ = false;
    Vec3 inertiaTensor_{1.0f, 1.0f, 1.0f};
    Quat inertiaRotation_{};
    // Motion kept while out of the world, given to the body when it joins.
    Vec3 velocity_{};
    Vec3 angularVelocity_{};
    Accumulated accumulated_;
    Link link_;
};

}  // namespace engine
