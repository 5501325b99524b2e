/*
 * Ties a collider component to its physics world and answers geometry questions about it. Enabling
 * adds it to the world, disabling takes it out but may keep its built record parked, and a shape
 * change inside a world rebuilds it. Bounds and closest points are computed from shape() at the
 * object's current transform, so apart from the convex mesh query they need no world.
 */
#include "engine/physics/Collider.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsInternals.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Collider, "engine.Collider", engine::Behaviour) {}

// Live or parked, the record must not outlast the collider it belongs to.
Collider::~Collider() {
    if (link_.world) link_.world->impl().removeCollider(*this);
    else if (link_.parked) link_.parked->world->dropParked(*this);
}

void Collider::onEnable() {
    if (PhysicsWorld* world = detail::findPhysicsWorld(this)) world->impl().addCollider(*this);
}

void Collider::onDisable() {
    // Kept unless it is going for good: enabled again, it costs no new shape.
    if (link_.world) link_.world->impl().removeCollider(*this, !isBeingDestroyed());
}

void Collider::shapeChanged() {
    if (link_.world) link_.world->impl().rebuildCollider(*this);
}

void Collider::setIsTrigger(bool isTrigger) {
    if (isTrigger == isTrigger_) return;
    isTrigger_ = isTrigger;
    shapeChanged();
}

void Collider::setMaterial(std::shared_ptr<PhysicsMaterial> material) { material_ = std::move(material); }

Rigidbody* Collider::attachedRigidbody() const {
    // In a world the record decides, with a null body for a static collider; outside one, the
    // object and its parents are searched.
    if (link_.record) return link_.record->body ? link_.record->body->rigidbody : nullptr;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (const auto& component : o->components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->enabled()) return body;
    return nullptr;
}

PlacedShape Collider::placed(const ColliderShape& shape) const {
    const Transform& t = transform();
    const Vec3 s = t.lossyScale();
    PlacedShape p;
    // Just the address is kept, so the caller's shape must outlive the result; bounds() and
    // closestPoint() hold theirs in a local.
    p.shape = &shape;
    p.position = t.transformPoint(shape.center);
    p.rotation = t.rotation();
    // Mirroring must not turn sizes negative: a scale of -2 counts as 2.
    p.scale = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    return p;
}

Bounds Collider::bounds() const {
    const ColliderShape s = shape();
    return placedBounds(placed(s));
}

Vec3 Collider::closestPointOnBounds(Vec3 p) const { return bounds().closestPoint(p); }

Vec3 Collider::closestPoint(Vec3 p) const {
    const ColliderShape s = shape();
    if (std::optional<Vec3> q = placedClosestPoint(placed(s), p)) return *q;
    // The hull query works on the live record, so a convex mesh outside a world ends at the
    // warning and gets p back.
    if (link_.record && link_.record->shape.kind == ColliderShape::Kind::ConvexMesh)
        if (std::optional<Vec3> q = link_.world->impl().closestPointOnHull(*link_.record, p)) return *q;
    log::warning("closestPoint needs a convex collider (box, sphere, capsule or convex mesh in a physics world).",
                 this);
    return p;
}

}  // namespace engine
