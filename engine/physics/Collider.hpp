#pragma once
#include <memory>

#include "engine/math/Bounds.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/ColliderShape.hpp"
#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderRecord;
struct PhysicsImpl;
}  // namespace detail

// Base of the colliders: a shape on an object that bodies bump into, rays
// hit and triggers sense.
//
// A collider joins the physics world when it is enabled on an active object
// and leaves it when disabled, deactivated or destroyed. It belongs to the
// nearest enabled Rigidbody at or above its object (its attached body): the
// solid colliders of one body form one compound shape, which collides on the
// layer of the body's object; queries and triggers use each collider's own
// layer. A collider with no body above it is static.
//
// Every shape parameter can be written at any time: the shape is rebuilt at
// once and an attached body keeps its velocity. Moving a collider's object
// reaches the simulation at the next physics step (or syncTransforms).
class Collider : public Behaviour {
    ENGINE_TYPE(Collider)
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    // A trigger does not collide; it reports what enters, stays in and leaves it.
    void setIsTrigger(bool isTrigger);

    // The material; null means the world's default material.
    const std::shared_ptr<PhysicsMaterial>& material() const { return material_; }
    void setMaterial(std::shared_ptr<PhysicsMaterial> material);

    // The nearest enabled body at or above this object, or nullptr.
    Rigidbody* attachedRigidbody() const;

    // World axis-aligned box around the collider.
    Bounds bounds() const;
    // The point of bounds() nearest to p.
    Vec3 closestPointOnBounds(Vec3 p) const;
    // The point of the collider nearest to p; p itself when inside. Exact for
    // boxes, spheres, capsules and convex meshes; a concave mesh gives p
    // with a warning.
    Vec3 closestPoint(Vec3 p) const;

    // The shape in the object's local space (what the world builds).
    virtual ColliderShape shape() const = 0;
    // The shape placed in the world at the object's current pose.
    PlacedShape placed(const ColliderShape& shape) const;

    // True while the collider is part of a physics world.
    bool inWorld() const { return link_.record != nullptr; }

    void onEnable() override;
    void onDisable() override;

protected:
    Collider() = default;
    Collider(const Collider&) = default;
    // Subclasses call this after a shape parameter changed.
    void shapeChanged();
    // The world and record while in a world, else null.
    PhysicsWorld* physicsWorld() const { return link_.world; }
    detail::ColliderRecord* physicsRecord() const { return link_.record; }

private:
    friend struct detail::PhysicsImpl;

    // The world link is never copied by instantiate.
    struct Link {
        PhysicsWorld* world = nullptr;
        detail::ColliderRecord* record = nullptr;
        // While the component is disabled: its Bullet shape and object, kept
        // for when it is enabled again (a pooled object coming back).
        detail::ColliderRecord* parked = nullptr;
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }
    };

    bool isTrigger_ = false;
    std::shared_ptr<PhysicsMaterial> material_;
    Link link_;
};

}  // namespace engine
