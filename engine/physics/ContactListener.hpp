#pragma once
#include <span>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, seen from the receiver.
struct ContactPoint {
    Vec3 point;               // world position (midway between the two surfaces)
    Vec3 normal;              // unit, from the other collider towards the receiver
    float separation = 0.0f;  // distance between the surfaces there; negative while they overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// A contact between one of the receiver's colliders and another collider,
// seen from the receiver. With the normal pointing from the other collider to
// the receiver, an approach gives dot(relativeVelocity, normal) > 0, and the
// impulse pushes the receiver away from the other collider.
struct Contact {
    Ref<Collider> thisCollider;  // the receiver's collider
    Ref<Collider> collider;      // the other collider
    Ref<GameObject> gameObject;  // the other collider's object
    Ref<Rigidbody> rigidbody;    // the other collider's body; empty for a static collider
    Ref<Transform> transform;    // the other body's transform, else the other collider's
    // Linear velocity of the other body minus the receiver's body, both as
    // they were before this step's solver (zero for a static side).
    Vec3 relativeVelocity;
    // Total impulse the solver gave the receiver this step (N*s); zero at the end.
    Vec3 impulse;
    // The touching points; empty at the end. Valid during the callback only:
    // copy the points to keep them.
    std::span<const ContactPoint> contacts;
};

// Implemented by components (usually behaviours, by multiple inheritance)
// that want to hear about contacts and triggers. The physics world calls every
// listener on the collider's object and, when it differs, on the object of
// the collider's body, for both colliders of a pair. Disabled behaviours on
// active objects are called too, so a switched-off component can switch
// itself on.
//
// Each physics step, after the simulation: every trigger callback first, then
// every contact callback. Begin comes in the first step two colliders touch,
// stay in every step after while they do (triggers included), end in the
// first step they no longer do. A collider that is disabled, deactivated,
// destroyed or pooled leaves its pairs silently, without an end; touching
// again after it comes back is a new begin.
//
// A contact needs a dynamic body on one side; a trigger pair needs a body
// (kinematic will do) on one side; the layer collision matrix applies to both.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void onContactBegin(const Contact& contact) { (void)contact; }
    virtual void onContactStay(const Contact& contact) { (void)contact; }
    virtual void onContactEnd(const Contact& contact) { (void)contact; }
    // `other` is the collider that entered, stays in or left the receiver's
    // collider (or whose trigger the receiver's collider is in).
    virtual void onTriggerBegin(Collider& other) { (void)other; }
    virtual void onTriggerStay(Collider& other) { (void)other; }
    virtual void onTriggerEnd(Collider& other) { (void)other; }
};

}  // namespace engine
